// The UDDF document of the core (export/uddf_document.h) whole in memory, with its memory dumps
// compressed by bzip2: for a UDDF text small enough to hold, and for reading it back.
#pragma once

#include <QByteArray>

#include "export/uddf_input.h"

namespace yaro {

// The whole UDDF text in UTF-8, as WriteUddfFile writes it.
QByteArray UddfDocument(const UddfInput& input);

}  // namespace yaro
