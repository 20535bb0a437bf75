// YARO-ARCHIV.CFG beside YARO.CFG: whether the desktop keeps every received image in the archive.
// A file of its own, as the UDDF choice; one line, "1" or "0".
#pragma once

#include <string>

#include "settings/settings.h"

namespace yaro {

inline constexpr const char* kArchiveChoiceFileName = "YARO-ARCHIV.CFG";

// In the folder of SettingsFilePath, wherever that is.
std::string ArchiveChoiceFilePath(const Settings& settings);

// False only when the file's first line is "0": a missing, unreadable or other file keeps the
// archive on, since a download not kept may be lost for good.
bool ReadArchiveChoice(const Settings& settings);

// Writes settings.archiveTransfers, replacing the file once the new one is complete. Throws
// FileAccessError.
void WriteArchiveChoice(const Settings& settings);

}  // namespace yaro
