// The desktop's settings: the three that YARO.CFG keeps, the UDDF and archive choices that
// YARO-UDDF.CFG and YARO-ARCHIV.CFG keep, the program's folder, where the COM links lie first, and
// the folder of both files.
#pragma once

#include <cstdint>
#include <string>

namespace yaro {

struct Settings {
  std::int32_t comPortNumber = 0;  // 0 when no port is chosen
  std::string logFilePath;
  std::string logbookProgramPath;
  std::string exeDir;            // ends with the separator
  std::string settingsDir;       // SettingsFolder, chosen at the start; ends with the separator
  bool uddfExport = false;       // a UDDF file beside each new logbook file
  bool archiveTransfers = true;  // every received image kept in the archive
};

}  // namespace yaro
