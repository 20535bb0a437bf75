// The accepted dives as a UDDF 3.2.3 file, for logbook programs that read UDDF.
#pragma once

#include <QByteArray>

#include "export/uddf_input.h"

namespace yaro {

// The whole UDDF text in UTF-8: the generator, the owner with each dive computer, the dives of
// each computer in repetition groups of their own, each dive with its samples when it has a
// profile, and the memory dumps, each linked to its computer. Without dives there is no
// profiledata, which would need at least one repetition group.
QByteArray UddfDocument(const UddfInput& input);

}  // namespace yaro
