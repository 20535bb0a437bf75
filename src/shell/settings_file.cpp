/*
 * Joins the settings text to its file in state.ExeDir: the path, the size limit and the byte
 * conversion are handled here, the format by ReadSettingsText and SettingsText.
 */
#include "shell/settings_file.h"

#include <cstdint>
#include <span>

#include "platform/atomic_file.h"
#include "platform/regular_file.h"
#include "shell/settings_text.h"

namespace yaro {

std::string SettingsFilePath(const SharedState& state) {
  // The name is appended as it is, so ExeDir must already end with the separator.
  return state.ExeDir + kSettingsFileName;
}

bool SettingsFileExists(const SharedState& state) {
  return FileExists(SettingsFilePath(state));
}

void ReadSettingsFile(SharedState& state) {
  const std::string path = SettingsFilePath(state);
  const FileStart file = ReadRegularFile(path, kSettingsFileLimit);
  // Checked before parsing, so a file over the limit leaves state as it was and a truncated text
  // is not taken for the settings.
  if (file.longer) {
    throw FileAccessError("Die Datei " + path + " kann nicht gelesen werden: Sie ist größer als " +
                          std::to_string(kSettingsFileLimit / (1024 * 1024)) + " MiB");
  }
  ReadSettingsText(
      state, std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()));
}

void WriteSettingsFile(const SharedState& state) {
  const std::string text = SettingsText(state);
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()),
                                            text.size());
  WriteFileAtomically(SettingsFilePath(state), bytes, ExistingFile::Replace);
}

}  // namespace yaro
