// The page's archive: the desktop's DiskArchive on the module's file system, which the page
// mirrors into the browser's own storage, with what it tells the diver kept for the page to show.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "archive_on_disk/disk_archive.h"
#include "texts/core_text.h"
#include "transfer/download_archive.h"

namespace yaro {

class PageArchive final : public DownloadArchive {
 public:
  // A transfer of the line: kept (unless keepDownloads is off), its new dives read from the
  // earlier downloads, its end recorded.
  PageArchive(const std::filesystem::path& folder, ArchiveChoices choices);
  // An image opened from a file, or an archived download opened again (archivedImage its path):
  // nothing kept or recorded, the new dives read from the others, as the desktop reopens one.
  static PageArchive Opened(const std::filesystem::path& folder, ArchiveChoices choices,
                            const std::string& archivedImage);

  void Keep(const MemoryImage& image, bool passedCheck, const LocalDateTime& transferTime) override;
  std::optional<std::vector<bool>> NewDives(const MemoryImage& image) override;
  void RecordTheEnd(ListEnd end, const std::vector<RememberedMerge>& merges) override;

  // Every sentence the archive told, in its order.
  const std::vector<CoreText>& Told() const { return *told_; }
  const DiskArchive& OnDisk() const { return disk_; }

 private:
  PageArchive(std::shared_ptr<std::vector<CoreText>> told, const std::filesystem::path& folder,
              ArchiveChoices choices);
  PageArchive(DiskArchive disk, std::shared_ptr<std::vector<CoreText>> told);

  DiskArchive disk_;
  std::shared_ptr<std::vector<CoreText>> told_;
};

}  // namespace yaro
