// The archive of downloads as the transfer sequence reaches it: it keeps each received image right
// after the check, tells which dives no earlier download has written into a file, and records how
// the list ended. The archive on disk is one; convert, info and profile pass one that keeps
// nothing.
#pragma once

#include <optional>
#include <vector>

#include "archive/archive_record.h"
#include "image/local_date_time.h"
#include "image/memory_image.h"

namespace yaro {

class DownloadArchive {
 public:
  virtual ~DownloadArchive() = default;
  // The image as it came: kept as a download when it passed the check, among the failed ones when
  // not. An image that cannot be kept does not end the transfer; the archive tells why.
  virtual void Keep(const MemoryImage& image, bool passedCheck,
                    const LocalDateTime& transferTime) = 0;
  // With only the new dives chosen: the checked image's dives, oldest first, true for one that no
  // earlier download has written into a file (the one just kept does not count). None when every
  // dive is to be written.
  virtual std::optional<std::vector<bool>> NewDives(const MemoryImage& image) = 0;
  // Once the list has ended: how, and the merges the diver made, in their order.
  virtual void RecordTheEnd(ListEnd end, const std::vector<RememberedMerge>& merges) = 0;
};

// Keeps nothing, and every dive is written.
class NothingArchived final : public DownloadArchive {
 public:
  void Keep(const MemoryImage&, bool, const LocalDateTime&) override {}
  std::optional<std::vector<bool>> NewDives(const MemoryImage&) override { return std::nullopt; }
  void RecordTheEnd(ListEnd, const std::vector<RememberedMerge>&) override {}
};

}  // namespace yaro
