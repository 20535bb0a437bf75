#include "archive_on_disk/archive_import.h"

#include <map>
#include <optional>
#include <tuple>

#include "archive/archive_names.h"
#include "archive/archive_record.h"
#include "archive_on_disk/archive_reading.h"
#include "archive_on_disk/archive_store.h"
#include "texts/errors.h"

namespace yaro {

namespace {

// A computer and the second of a download's name: where the same download would be found.
using Second = std::tuple<std::string, int, int, int, int, int, int>;

Second SecondOf(const std::string& serialNumber, const LocalDateTime& time) {
  return {serialNumber, time.year, time.month, time.day, time.hour, time.minute, time.second};
}

// The record's text as its file holds it, or none for a download without a record: version 1
// writes only the text ArchiveRecordText gives, and its strict reader takes nothing else.
std::optional<std::string> RecordTextOf(const ArchiveRecord& record) {
  if (record.end == ListEnd::Open) {
    return std::nullopt;
  }
  return ArchiveRecordText(record);
}

struct HeldDownload {
  MemoryImage image{};
  std::optional<std::string> record;

  friend bool operator==(const HeldDownload&, const HeldDownload&) = default;
};

using HeldDownloads = std::map<Second, std::vector<HeldDownload>>;

HeldDownloads HeldIn(const ArchiveContents& contents) {
  HeldDownloads held;
  for (const ReadDownload& download : contents.downloads) {
    held[SecondOf(download.serialNumber, download.name.transferTime)].push_back(
        {download.bytes, RecordTextOf(download.record)});
  }
  return held;
}

bool IsHeld(const HeldDownloads& held, const Second& second, const HeldDownload& download) {
  const auto found = held.find(second);
  if (found == held.end()) {
    return false;
  }
  for (const HeldDownload& there : found->second) {
    if (there == download) {
      return true;
    }
  }
  return false;
}

// Under the first free name of the second its own name gives, with its record where it had one.
std::string Take(const std::filesystem::path& archive, const ReadDownload& download) {
  ArchivedDownload taken = ArchiveDownload(archive, download.bytes, download.name.transferTime);
  if (download.record.end != ListEnd::Open) {
    UpdateArchiveRecord(taken, download.record);
  }
  return taken.image;
}

}  // namespace

ArchiveImport ImportArchive(const std::filesystem::path& from,
                            const std::filesystem::path& archive) {
  const ArchiveContents offered = ReadArchive(from, std::nullopt);
  ArchiveImport import;
  import.leftOut = offered.skipped;
  // What the archive holds now; its own damaged files are history's to name.
  HeldDownloads held = HeldIn(ReadArchive(archive, std::nullopt));
  for (const ReadDownload& download : offered.downloads) {
    const Second second = SecondOf(download.serialNumber, download.name.transferTime);
    const HeldDownload bytes{download.bytes, RecordTextOf(download.record)};
    if (IsHeld(held, second, bytes)) {
      ++import.alreadyThere;
      continue;
    }
    try {
      import.taken.push_back(Take(archive, download));
      held[second].push_back(bytes);
    } catch (const YaroError& error) {
      import.leftOut.push_back(
          CoreText(MarkedText("yaro::CoreTexts", "Die Übertragung %1 wird nicht übernommen: %2"),
                   {download.image, error.Text()}));
    }
  }
  return import;
}

}  // namespace yaro
