/*
 * Keeps the archive choice as one digit in a small file in the settings folder. Reading falls back
 * to on whenever the file cannot be read or does not clearly say off; writing lets its errors
 * through to the caller.
 */
#include "shell/archive_choice_file.h"

#include <cstdint>
#include <span>
#include <string_view>

#include "files/atomic_file.h"
#include "files/private_folder.h"
#include "files/regular_file.h"

namespace yaro {

namespace {

// "0" and a line end are all that is read.
constexpr std::size_t kChoiceReadLimit = 3;

// The "0" must stand alone on its line: "0" and "0\r\n" turn the archive off, "01" and "0 " do
// not.
bool IsOff(std::string_view text) {
  return text == "0" || text.starts_with("0\r") || text.starts_with("0\n");
}

}  // namespace

std::string ArchiveChoiceFilePath(const Settings& settings) {
  return settings.settingsDir + kArchiveChoiceFileName;
}

bool ReadArchiveChoice(const Settings& settings) {
  try {
    const FileStart file = ReadRegularFile(ArchiveChoiceFilePath(settings), kChoiceReadLimit);
    return !IsOff({reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()});
  } catch (const FileAccessError&) {
    return true;
  }
}

void WriteArchiveChoice(const Settings& settings) {
  const std::string_view text = settings.archiveTransfers ? "1\r\n" : "0\r\n";
  // The view points into a string literal, so the bytes stay valid throughout the write.
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()),
                                            text.size());
  // The choice may be saved before YARO.CFG ever was.
  CreatePrivateFolder(settings.settingsDir);
  WriteFileAtomically(ArchiveChoiceFilePath(settings), bytes, ExistingFile::Replace);
}

}  // namespace yaro
