// The archive on disk: every download's image as received, with its record beside it, in
// $XDG_DATA_HOME/yaro/archive (docs/archive-format.md). Each file is written complete or not at
// all and never over another; only the record is replaced, by the program that wrote it, once
// the list has ended.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "archive/archive_record.h"
#include "files/atomic_file.h"
#include "image/local_date_time.h"
#include "image/memory_image.h"
#include "texts/core_text.h"

namespace yaro {

// xdgDataHome/yaro/archive, or home/.local/share/yaro/archive when xdgDataHome is empty or not
// absolute (the XDG rules say to ignore such a value); empty when home is not absolute either.
std::filesystem::path ArchiveFolder(std::string_view xdgDataHome, std::string_view home);

// The same from XDG_DATA_HOME and HOME, or the user database's home folder without HOME.
std::filesystem::path ArchiveFolder();

// An archived download: where its files are, and the record as it was written last (empty while
// the list is open and none is written yet).
struct ArchivedDownload {
  std::string image;
  std::string record;
  std::string recordText;
};

// Keeps a checked image in the folder of its computer's serial number, named by the transfer
// time (a number behind it when that name is taken). Its record follows once the list has ended:
// until then the name tells all a record would (the transfer time, no merges, the list not
// ended), and the diver's wait for the list holds one synced write, not two. The folders are
// made for the user alone where they are missing. A signal that ends the program once the
// image is written in full still leaves it under its name (OnSignal::PlaceACompleteFile), as it
// may be the only copy. Throws FileAccessError, or FileCreateError without an archive folder.
ArchivedDownload ArchiveDownload(const std::filesystem::path& archive, const MemoryImage& image,
                                 const LocalDateTime& transferTime);

// The same through the calls given, so that a test can stop the write at any step.
ArchivedDownload ArchiveDownload(const std::filesystem::path& archive, const MemoryImage& image,
                                 const LocalDateTime& transferTime, const FileCalls& calls);

// Keeps a download whose list has ended: the image and its record at once.
ArchivedDownload ArchiveDownload(const std::filesystem::path& archive, const MemoryImage& image,
                                 const ArchiveRecord& record);

// Writes the download's record, or replaces the one written last when the file there is still
// that record; anything else at its path is left as it is, and a FileAccessError says so.
void UpdateArchiveRecord(ArchivedDownload& download, const ArchiveRecord& record);

// Keeps an image that failed the check in the archive's failed folder, named by the transfer
// time, and removes the oldest written there beyond kFailedImagesKept, never the new one. Returns
// its path; throws as ArchiveDownload.
std::string ArchiveFailedImage(const std::filesystem::path& archive, const MemoryImage& image,
                               const LocalDateTime& transferTime);

// An archived download read back: its image, the transfer time and the merges made then, and a
// sentence for the diver when the record could not be read and the time comes from the name.
struct ReopenedDownload {
  MemoryImage image{};
  LocalDateTime transferTime;
  std::vector<RememberedMerge> merges;
  std::optional<CoreText> recordProblem;  // none when the record was read
};

// Reads the image at imagePath and the record beside it. Without a readable record the transfer
// time is the file name's, without merges; throws FileAccessError for an image that cannot be
// read, ArchiveRecordError when neither the record nor the name gives the time.
ReopenedDownload ReadArchivedDownload(const std::string& imagePath);

}  // namespace yaro
