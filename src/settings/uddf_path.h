// The UDDF file's name: where the desktop puts the UDDF file of a transfer (beside the logbook
// file, with its name), and which files are taken as UDDF files.
#pragma once

#include <string>

namespace yaro {

// The logbook file's path with ".log" (in any case) replaced by ".uddf", or with ".uddf" added
// when it does not end in ".log".
std::string UddfPathBeside(const std::string& logFilePath);

// Whether a file is taken as a UDDF file: its name ends in ".uddf", in any case.
bool IsUddfFileName(const std::string& path);

}  // namespace yaro
