// The diver's whole logbook as both programs show it: the archive read from disk, its downloads
// made into the history, and every file, download and merge left out on the way.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "archive/dive_history.h"

namespace yaro {

struct ArchiveHistory {
  std::vector<HistoryDownload> downloads;  // oldest first, as the history's indices name them
  DiveHistory history;
  // One sentence each: the files skipped, the downloads and the merges left out.
  std::vector<CoreText> leftOut;
};

// The downloads of the computer with that serial number in the archive folder, or of every
// computer when none is given. An archive that cannot be read is a FileAccessError, as in
// ReadArchive.
ArchiveHistory ReadArchiveHistory(const std::filesystem::path& archive,
                                  const std::optional<std::string>& serialNumber = std::nullopt);

}  // namespace yaro
