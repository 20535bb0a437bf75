// The archive of a diver's fifteen years that the benchmarks of the whole logbook read: 1,000
// downloads of one computer with 3,000 distinct dives, each download holding the newest 37
// entries and the merges the diver made in it, built by the image builder.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "archive_builder.h"
#include "archive_on_disk/archive_store.h"
#include "support/temp_folder.h"

namespace yaro::bench {

// Writes the archive of the plan into the folder (by default 15 years, 3,000 dives, 1,000
// downloads); returns how many dives the history is to list: every dive once, the merged ones as
// one.
inline std::size_t BuildDiverArchive(const std::filesystem::path& archive,
                                     const tools::DiverYears& plan = {}) {
  std::size_t merges = 0;
  for (const tools::BuiltDownload& download : tools::BuildDiverYears(plan)) {
    ArchiveDownload(archive, download.image,
                    {download.transferTime, download.merges, ListEnd::Accepted});
    merges += download.merges.size();
  }
  return static_cast<std::size_t>(plan.dives) - merges;
}

// The archive in a temporary data folder, where a program finds it through XDG_DATA_HOME.
struct DiverDataHome {
  explicit DiverDataHome(const tools::DiverYears& plan = {})
      : dives(BuildDiverArchive(folder.path() / "yaro" / "archive", plan)) {}

  testing::TempFolder folder;
  std::size_t dives;

  std::string Variable() const { return "XDG_DATA_HOME=" + folder.path().string(); }
};

}  // namespace yaro::bench
