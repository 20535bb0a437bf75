/*
 * Keeps one on/off setting in its own small file in the settings folder; reader and writer share
 * the path function, and the reader returns the value without changing the settings.
 */
#include "shell/only_new_choice_file.h"

#include <cstdint>
#include <span>
#include <string_view>

#include "files/atomic_file.h"
#include "files/private_folder.h"
#include "files/regular_file.h"

namespace yaro {

namespace {

// "1" and a line end are all that is read.
constexpr std::size_t kChoiceReadLimit = 3;

// The 1 must stand alone on its line: "1\r\n" is on, while "10", "0\r\n" and an empty text are
// off.
bool IsOn(std::string_view text) {
  return text == "1" || text.starts_with("1\r") || text.starts_with("1\n");
}

}  // namespace

// No separator is inserted, so settingsDir must already end with one.
std::string OnlyNewChoiceFilePath(const Settings& settings) {
  return settings.settingsDir + kOnlyNewChoiceFileName;
}

bool ReadOnlyNewChoice(const Settings& settings) {
  try {
    const FileStart file = ReadRegularFile(OnlyNewChoiceFilePath(settings), kChoiceReadLimit);
    return IsOn({reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()});
  } catch (const FileAccessError&) {
    // A file access error counts as off; other exceptions reach the caller.
    return false;
  }
}

void WriteOnlyNewChoice(const Settings& settings) {
  const std::string_view text = settings.onlyNewDives ? "1\r\n" : "0\r\n";
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()),
                                            text.size());
  // The choice may be saved before YARO.CFG ever was.
  CreatePrivateFolder(settings.settingsDir);
  WriteFileAtomically(OnlyNewChoiceFilePath(settings), bytes, ExistingFile::Replace);
}

}  // namespace yaro
