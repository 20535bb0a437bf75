// YARO-NEU.CFG beside YARO.CFG: whether the desktop writes only the dives that no earlier archived
// download has written into a file. A file of its own, as the UDDF choice; one line, "1" or "0".
#pragma once

#include <string>

#include "settings/settings.h"

namespace yaro {

inline constexpr const char* kOnlyNewChoiceFileName = "YARO-NEU.CFG";

// In the folder of SettingsFilePath, wherever that is.
std::string OnlyNewChoiceFilePath(const Settings& settings);

// True when the file's first line is "1". A missing, unreadable or other file means every dive:
// a dive written twice is better than one left out.
bool ReadOnlyNewChoice(const Settings& settings);

// Writes settings.onlyNewDives, replacing the file once the new one is complete. Throws
// FileAccessError.
void WriteOnlyNewChoice(const Settings& settings);

}  // namespace yaro
