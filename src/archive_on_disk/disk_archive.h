// The archive step of the transfer sequence on disk, for both programs: each download kept with
// its record in the archive folder (docs/archive-format.md), the new dives read from the others.
// What cannot be done is one sentence each, told as it happens; the transfer goes on without.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "archive_on_disk/archive_store.h"
#include "files/removed_on_signal.h"
#include "texts/core_text.h"
#include "transfer/download_archive.h"

namespace yaro {

struct ArchiveChoices {
  bool keepDownloads = true;  // off: nothing is kept, and the new dives are still read
  bool onlyNewDives = false;
};

class DiskArchive final : public DownloadArchive {
 public:
  using Tell = std::function<void(const CoreText& sentence)>;

  DiskArchive(std::filesystem::path folder, ArchiveChoices choices, Tell tell);
  // A download opened again from reopenedImage: not kept again, not counted among the earlier
  // ones, and its record left as it was.
  static DiskArchive Reopened(std::filesystem::path folder, ArchiveChoices choices, Tell tell,
                              const std::string& reopenedImage);

  // The signals that would end the program, held since the last byte came in, are let go once the
  // image is kept: until then the image is only in memory.
  void LetGoAfterKeeping(std::unique_ptr<SignalsHeld> held) { held_ = std::move(held); }

  void Keep(const MemoryImage& image, bool passedCheck, const LocalDateTime& transferTime) override;
  std::optional<std::vector<bool>> NewDives(const MemoryImage& image) override;
  void RecordTheEnd(ListEnd end, const std::vector<RememberedMerge>& merges) override;

  // Where the image is kept; empty when it was not.
  std::string KeptImage() const;
  // Where an image that failed its check is kept, among the failed ones; empty when it was not.
  std::string KeptFailedImage() const { return keptFailed_; }

 private:
  std::filesystem::path folder_;
  ArchiveChoices choices_;
  Tell tell_;
  std::string leftOutImage_;  // a download that does not count among the earlier ones
  bool reopened_ = false;
  LocalDateTime transferTime_{};
  std::optional<ArchivedDownload> kept_;
  std::string keptFailed_;
  std::unique_ptr<SignalsHeld> held_;
};

}  // namespace yaro
