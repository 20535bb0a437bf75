#pragma once

#include <string>

#include "export/uddf_input.h"

namespace yaro {

// Writes the UDDF document to the path, complete or not at all, and never over an existing file:
// piece by piece into the temporary file, each memory dump compressed only when it is written, so
// that a whole logbook's file is never held in memory. Throws FileExistsError then (that file stays
// as it is), FileCreateError or FileAccessError when the file cannot be created or written.
void WriteUddfFile(const std::string& path, const UddfInput& input);

}  // namespace yaro
