/*
 * Reads the archive once in the constructor and answers every later question from that copy, so
 * downloads added afterwards need a new object to be seen. Line indexes are positions in the
 * history's list of dives.
 */
#include "web_binding/page_history.h"

#include <string_view>

#include "archive/history_lines.h"
#include "export/history_uddf_input.h"
#include "export/uddf_document.h"
#include "memory_dump/memory_dump.h"
#include "program_version/program_version.h"

namespace yaro {

PageHistory::PageHistory(const std::filesystem::path& archive)
    : read_(ReadArchiveHistory(archive)) {}

std::vector<std::string> PageHistory::Lines(const std::string& decimalSeparator) const {
  return HistoryLines(read_.history, decimalSeparator);
}

std::optional<PageProfile> PageHistory::Profile(int lineIndex,
                                                const std::string& decimalSeparator) const {
  const std::vector<HistoryDive>& dives = read_.history.dives;
  // Tested while still signed: a negative index cast to size_t would become a huge one.
  if (lineIndex < 0 || lineIndex >= static_cast<int>(dives.size())) {
    return std::nullopt;
  }
  return ProfileOfDive(dives[static_cast<std::size_t>(lineIndex)].dive, decimalSeparator);
}

std::optional<std::vector<std::uint8_t>> PageHistory::UddfBytes() const {
  // No value, rather than an empty file, tells the caller that there is nothing to save.
  if (read_.history.dives.empty()) {
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes;
  WriteUddfDocument(
      HistoryUddfInput(read_.history, read_.downloads, ProgramVersion()), Bzip2Compressed,
      [&](std::string_view piece) { bytes.insert(bytes.end(), piece.begin(), piece.end()); });
  return bytes;
}

}  // namespace yaro
