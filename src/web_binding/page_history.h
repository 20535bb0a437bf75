// The page's Tauchbuch: the whole logbook of the archive as yaro-cli history and the desktop's
// window show it, read once when it is opened, with the profile of any of its dives and the UDDF
// file of the whole history.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "archive_on_disk/archive_history.h"
#include "texts/core_text.h"
#include "web_binding/page_transfer.h"

namespace yaro {

class PageHistory {
 public:
  // Throws FileAccessError for an archive that cannot be read, which is no empty one.
  explicit PageHistory(const std::filesystem::path& archive);

  // One line for each dive, oldest first, as yaro-cli history prints them below its heading.
  std::vector<std::string> Lines(const std::string& decimalSeparator) const;
  // The files, downloads and merges left out, one sentence each.
  const std::vector<CoreText>& LeftOut() const { return read_.leftOut; }
  // The profile of the dive of that line; none for a line that is not there.
  std::optional<PageProfile> Profile(int lineIndex, const std::string& decimalSeparator) const;
  // The UDDF file of the whole history, as "Als UDDF speichern…" and history --uddf write it;
  // none without a dive, as they write none.
  std::optional<std::vector<std::uint8_t>> UddfBytes() const;

 private:
  ArchiveHistory read_;
};

}  // namespace yaro
