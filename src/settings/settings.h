// The desktop's settings: the three that YARO.CFG keeps, the UDDF, archive and only-new choices
// that YARO-UDDF.CFG, YARO-ARCHIV.CFG and YARO-NEU.CFG keep, the program's folder, where the COM
// links lie first, and the folder of these files.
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
  bool onlyNewDives = false;     // the files take only the dives no earlier download wrote
};

}  // namespace yaro
