// Where the desktop puts the UDDF file of a transfer: beside the logbook file, with its name.
#pragma once

#include <string>

namespace yaro {

// The logbook file's path with ".log" (in any case) replaced by ".uddf", or with ".uddf" added
// when it does not end in ".log".
std::string UddfPathBeside(const std::string& logFilePath);

}  // namespace yaro
