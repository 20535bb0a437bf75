// The desktop's settings: the three that YARO.CFG keeps, the UDDF choice that YARO-UDDF.CFG
// keeps, the program's folder, where the COM links lie first, and the folder of both files.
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
  bool UddfExport = false;  // a UDDF file beside each new logbook file
};

}  // namespace yaro
