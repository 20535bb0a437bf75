// YARO.CFG in its folder (settings_folder.h): read at start, replaced whole on every save.
#pragma once

#include <cstddef>
#include <string>

#include "settings/settings.h"

namespace yaro {

// settingsDir followed by the file name.
std::string SettingsFilePath(const Settings& settings);

bool SettingsFileExists(const Settings& settings);

// Far more than two paths and a number need, and more than the 1 MiB lines the loader is tried
// with; a file beyond it is refused rather than read into memory.
inline constexpr std::size_t kSettingsFileLimit = 16 * 1024 * 1024;

// Reads the three settings (ReadSettingsText). Throws FileAccessError when the file cannot be
// read, is no regular file (ReadRegularFile) or is larger than kSettingsFileLimit;
// InvalidNumberError when its port number does not convert.
void ReadSettingsFile(Settings& settings);

// Writes logFilePath, logbookProgramPath and comPortNumber. The file is replaced only once the
// new one is complete, so a failed save leaves the old settings. settingsDir is created first
// when it is missing (CreatePrivateFolder). Throws FileAccessError.
void WriteSettingsFile(const Settings& settings);

}  // namespace yaro
