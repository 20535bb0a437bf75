// The page's archive for now: the browser keeps no download yet, so no earlier one has written a
// dive, and with only the new dives chosen every dive of the image is new. An interface of the
// sequence, so that an archive in the browser's storage can take its place.
#pragma once

#include "transfer/download_archive.h"

namespace yaro {

class NoEarlierDownloads final : public DownloadArchive {
 public:
  explicit NoEarlierDownloads(bool onlyNewDives) : onlyNewDives_(onlyNewDives) {}

  void Keep(const MemoryImage&, bool, const LocalDateTime&) override {}
  std::optional<std::vector<bool>> NewDives(const MemoryImage& image) override;
  void RecordTheEnd(ListEnd, const std::vector<RememberedMerge>&) override {}

 private:
  bool onlyNewDives_;
};

}  // namespace yaro
