#pragma once

#include <string>

#include "export/uddf_input.h"

namespace yaro {

// Writes UddfDocument to the path, complete or not at all, and never over an existing file:
// throws FileExistsError then (that file stays as it is), FileCreateError or FileAccessError
// when the file cannot be created or written.
void WriteUddfFile(const std::string& path, const UddfInput& input);

}  // namespace yaro
