// The desktop's settings: the three that YARO.CFG keeps, the UDDF choice that YARO-UDDF.CFG
// keeps, and the program's folder, where YARO.CFG and the COM links lie.
#pragma once

#include <cstdint>
#include <string>

namespace yaro {

struct Settings {
  std::int32_t ComPortNumber = 0;  // 0 when no port is chosen
  std::string LogFilePath;
  std::string LogbookProgramPath;
  std::string ExeDir;       // ends with the separator
  bool UddfExport = false;  // a UDDF file beside each new logbook file
};

}  // namespace yaro
