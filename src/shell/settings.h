// The desktop's settings: the three that YARO.CFG keeps, the program's folder, where the COM
// links lie first, and the folder of YARO.CFG.
#pragma once

#include <cstdint>
#include <string>

namespace yaro {

struct Settings {
  std::int32_t ComPortNumber = 0;  // 0 when no port is chosen
  std::string LogFilePath;
  std::string LogbookProgramPath;
  std::string ExeDir;       // ends with the separator
  std::string SettingsDir;  // SettingsFolder, chosen at the start; ends with the separator
};

}  // namespace yaro
