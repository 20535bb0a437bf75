/*
 * Reads the archive, turns its downloads into the form the history takes, makes the history from
 * them and gathers the sentences about everything left out in one list.
 */
#include "archive_on_disk/archive_history.h"

#include "archive_on_disk/archive_reading.h"

namespace yaro {

namespace {

std::vector<HistoryDownload> HistoryDownloadsOf(const ArchiveContents& contents) {
  std::vector<HistoryDownload> downloads;
  downloads.reserve(contents.downloads.size());
  for (const ReadDownload& read : contents.downloads) {
    // One for one and in the order read, since MakeDiveHistory needs the oldest first.
    downloads.push_back(
        {read.serialNumber + "/" + std::filesystem::path(read.image).stem().string(), read.bytes,
         read.record});
  }
  return downloads;
}

}  // namespace

ArchiveHistory ReadArchiveHistory(const std::filesystem::path& archive,
                                  const std::optional<std::string>& serialNumber) {
  const ArchiveContents contents = ReadArchive(archive, serialNumber);
  ArchiveHistory read;
  read.downloads = HistoryDownloadsOf(contents);
  // Made from the stored list itself, as the history's dives refer to their downloads by index
  // into it.
  read.history = MakeDiveHistory(read.downloads);
  const auto append = [&read](const std::vector<CoreText>& sentences) {
    read.leftOut.insert(read.leftOut.end(), sentences.begin(), sentences.end());
  };
  append(contents.skipped);
  append(read.history.downloadsLeftOut);
  append(read.history.mergesLeftOut);
  return read;
}

}  // namespace yaro
