// YARO-UDDF.CFG beside YARO.CFG: whether the desktop writes a UDDF file beside each new logbook.
// A file of its own, so that YARO.CFG keeps its three lines; one line, "1" or "0".
#pragma once

#include <string>

#include "settings/settings.h"

namespace yaro {

inline constexpr const char* kUddfChoiceFileName = "YARO-UDDF.CFG";

// In the folder of SettingsFilePath, wherever that is.
std::string UddfChoiceFilePath(const Settings& settings);

// True when the file's first line is "1". A missing, unreadable or other file means no UDDF
// file: the choice is a convenience, never a reason to stop the program.
bool ReadUddfChoice(const Settings& settings);

// Writes settings.uddfExport, replacing the file once the new one is complete. Throws
// FileAccessError.
void WriteUddfChoice(const Settings& settings);

}  // namespace yaro
