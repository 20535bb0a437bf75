/*
 * Keeps an on-or-off choice as one digit in a file of its own in the settings folder. Reading
 * falls back to whenUnclear unless the file plainly states the opposite, while a failure to write
 * is not caught here.
 */
#include "desktop/choice_file.h"

#include <cstdint>
#include <span>
#include <string_view>

#include "files/atomic_file.h"
#include "files/private_folder.h"
#include "files/regular_file.h"

namespace yaro {

namespace {

// A digit and a line end are all that is read.
constexpr std::size_t kChoiceReadLimit = 3;

// Accepts "1" alone or before a line end but not "10", so a longer text is not taken for its first
// digit.
bool IsLineOf(std::string_view text, char digit) {
  return !text.empty() && text[0] == digit &&
         (text.size() == 1 || text[1] == '\r' || text[1] == '\n');
}

}  // namespace

std::string ChoiceFilePath(const Settings& settings, const ChoiceFile& choice) {
  // Joined without a separator, so settingsDir has to end with one.
  return settings.settingsDir + choice.name;
}

bool ReadChoice(const Settings& settings, const ChoiceFile& choice) {
  try {
    const FileStart file = ReadRegularFile(ChoiceFilePath(settings, choice), kChoiceReadLimit);
    const std::string_view text(reinterpret_cast<const char*>(file.bytes.data()),
                                file.bytes.size());
    // With whenUnclear true, only a line of 0 gives false; a 1, an empty file or other text gives
    // true.
    const char turning = choice.whenUnclear ? '0' : '1';
    return IsLineOf(text, turning) ? !choice.whenUnclear : choice.whenUnclear;
  } catch (const FileAccessError&) {
    return choice.whenUnclear;
  }
}

void WriteChoice(const Settings& settings, const ChoiceFile& choice, bool on) {
  const std::string_view text = on ? "1\r\n" : "0\r\n";
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()),
                                            text.size());
  // The choice may be saved before YARO.CFG ever was.
  CreatePrivateFolder(settings.settingsDir);
  WriteFileAtomically(ChoiceFilePath(settings, choice), bytes, ExistingFile::Replace);
}

}  // namespace yaro
