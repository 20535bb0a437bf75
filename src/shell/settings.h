// The desktop's settings: the three that YARO.CFG keeps, and the program's folder, where
// YARO.CFG and the COM links lie.
#pragma once

#include <cstdint>
#include <string>

namespace yaro {

struct Settings {
  std::int32_t ComPortNumber = 0;  // 0 when no port is chosen
  std::string LogFilePath;
  std::string LogbookProgramPath;
  std::string ExeDir;  // ends with the separator
};

}  // namespace yaro
