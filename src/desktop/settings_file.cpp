/*
 * Turns Settings into its file and back; the text format itself belongs to ReadSettingsText and
 * SettingsText. The functions take the path from settingsDir, which must therefore be set before
 * they are called.
 */
#include "desktop/settings_file.h"

#include <cstdint>
#include <span>

#include "files/atomic_file.h"
#include "files/private_folder.h"
#include "files/regular_file.h"
#include "settings/settings_text.h"

namespace yaro {

std::string SettingsFilePath(const Settings& settings) {
  // Plain concatenation: settingsDir must already end with the separator.
  return settings.settingsDir + kSettingsFileName;
}

bool SettingsFileExists(const Settings& settings) {
  return FileExists(SettingsFilePath(settings));
}

void ReadSettingsFile(Settings& settings) {
  const std::string path = SettingsFilePath(settings);
  const FileStart file = ReadRegularFile(path, kSettingsFileLimit);
  // Refused before parsing, so the settings are still unchanged; the limit of 16 * 1024 * 1024
  // bytes reads as 16 MiB in the message.
  if (file.longer) {
    throw FileAccessError(
        CoreText(MarkedText("yaro::CoreTexts",
                            "Die Datei %1 kann nicht gelesen werden: Sie ist größer als %2 MiB"),
                 {path, std::to_string(kSettingsFileLimit / (1024 * 1024))}));
  }
  ReadSettingsText(settings, std::string_view(reinterpret_cast<const char*>(file.bytes.data()),
                                              file.bytes.size()));
}

void WriteSettingsFile(const Settings& settings) {
  const std::string text = SettingsText(settings);
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()),
                                            text.size());
  CreatePrivateFolder(settings.settingsDir);
  WriteFileAtomically(SettingsFilePath(settings), bytes, ExistingFile::Replace);
}

}  // namespace yaro
