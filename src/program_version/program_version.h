#pragma once

#include <string>

namespace yaro {

// The project's version as CMake knows it, "1.64".
std::string ProgramVersion();

}  // namespace yaro
