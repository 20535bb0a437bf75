/*
 * Keeps a received image, tells which of its dives are new, and later notes how the list ended.
 * Keep comes first: it sets the transfer time and the download that RecordTheEnd writes with, and
 * the image path that NewDives leaves out. A YaroError while keeping or recording becomes a told
 * sentence, so the transfer goes on.
 */
#include "archive_on_disk/disk_archive.h"

#include "archive_on_disk/new_dives_in_archive.h"
#include "texts/errors.h"

namespace yaro {

DiskArchive::DiskArchive(std::filesystem::path folder, ArchiveChoices choices, Tell tell)
    : folder_(std::move(folder)), choices_(choices), tell_(std::move(tell)) {}

DiskArchive DiskArchive::Reopened(std::filesystem::path folder, ArchiveChoices choices, Tell tell,
                                  const std::string& reopenedImage) {
  DiskArchive archive(std::move(folder), choices, std::move(tell));
  archive.reopened_ = true;
  archive.leftOutImage_ = reopenedImage;
  return archive;
}

void DiskArchive::Keep(const MemoryImage& image, bool passedCheck,
                       const LocalDateTime& transferTime) {
  transferTime_ = transferTime;
  if (choices_.keepDownloads && !reopened_) {
    try {
      if (passedCheck) {
        kept_ = ArchiveDownload(folder_, image, transferTime);
        // The image now lies in the folder NewDives reads, so it must not count as its own
        // predecessor.
        leftOutImage_ = kept_->image;
      } else {
        keptFailed_ = ArchiveFailedImage(folder_, image, transferTime);
      }
    } catch (const YaroError& error) {
      tell_(CoreText(MarkedText("yaro::CoreTexts", "Die Übertragung wird nicht archiviert: %1"),
                     {error.Text()}));
    }
  }
  // Reached after a failed or skipped keep too, so the signals are not held beyond the attempt to
  // write.
  held_.reset();
}

// Read from the archive as it is, also while the diver keeps no new downloads in it. A file that
// cannot be read is named and left out: at worst a dive is written again, never one lost.
std::optional<std::vector<bool>> DiskArchive::NewDives(const MemoryImage& image) {
  if (!choices_.onlyNewDives) {
    return std::nullopt;
  }
  NewDivesInArchive found = NewDivesOfImage(image, folder_, leftOutImage_);
  for (const CoreText& sentence : found.skipped) {
    tell_(sentence);
  }
  return std::move(found.newDives);
}

void DiskArchive::RecordTheEnd(ListEnd end, const std::vector<RememberedMerge>& merges) {
  if (!kept_) {
    return;
  }
  try {
    // The call stores the written text in kept_, so a second end replaces that record instead of
    // finding its name taken.
    UpdateArchiveRecord(*kept_, {transferTime_, merges, end});
  } catch (const YaroError& error) {
    tell_(CoreText(
        MarkedText("yaro::CoreTexts", "Das Ende der Übertragung wird nicht im Archiv vermerkt: %1"),
        {error.Text()}));
  }
}

std::string DiskArchive::KeptImage() const {
  return kept_ ? kept_->image : "";
}

}  // namespace yaro
