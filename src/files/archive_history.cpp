/*
 * Joins the archive reader to the history: the downloads read from disk are converted, merged into
 * one DiveHistory, and returned with the sentences about what was left out. HistoryLines then
 * prints such a history.
 */
#include "files/archive_history.h"

#include <algorithm>
#include <string_view>

#include "divelist/dive_list.h"
#include "files/archive_reading.h"

namespace yaro {

namespace {

std::vector<HistoryDownload> HistoryDownloadsOf(const ArchiveContents& contents) {
  std::vector<HistoryDownload> downloads;
  downloads.reserve(contents.downloads.size());
  for (const ReadDownload& read : contents.downloads) {
    // The label is folder and file stem, so an image "a.x" of computer 034721 becomes "034721/a".
    // The order stays that of the archive, as the history refers to downloads by index.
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
  read.history = MakeDiveHistory(read.downloads);
  const auto append = [&read](const std::vector<CoreText>& sentences) {
    read.leftOut.insert(read.leftOut.end(), sentences.begin(), sentences.end());
  };
  // The sentences follow the order of the work: files, then downloads, then merges.
  append(contents.skipped);
  append(read.history.downloadsLeftOut);
  append(read.history.mergesLeftOut);
  return read;
}

std::vector<std::string> HistoryLines(const DiveHistory& history,
                                      const std::string& decimalSeparator) {
  std::vector<std::string> lines;
  lines.reserve(history.dives.size());
  for (const HistoryDive& dive : history.dives) {
    // Padded to the header's width, so that the serial numbers stand in one column below
    // "Gerät" whether or not a dive has an interval.
    std::string line = FormatDiveLine(dive.dive, decimalSeparator);
    // The max matters because resize also shortens: a line longer than the header keeps its full
    // length.
    line.resize(std::max(line.size(), std::string_view(kDiveListHeader).size()), ' ');
    lines.push_back(line + "  " + SerialNumberName(dive.identity.serialNumber));
  }
  return lines;
}

}  // namespace yaro
