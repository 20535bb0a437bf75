// The downloads of one diver's years, as the archive would hold them: dives spread over the
// years, and downloads that each hold the newest 37 entries the computer still keeps and the
// profiles of the newest few, so that neighbouring downloads share most of their dives. For the
// tests of the whole logbook and for its benchmark.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "archive/dive_identity.h"
#include "image/local_date_time.h"
#include "image_builder.h"

namespace yaro::tools {

struct DiverYears {
  std::array<std::uint8_t, 3> serialNumber{0x21, 0x47, 0x03};  // "034721"
  int firstYear = 2011;
  int years = 15;
  int dives = 3000;
  int downloads = 1000;
  int profilesKept = 4;  // the newest dives of each download that still have their profile
  // How far each download's PC clock is set ahead of the computer's, in seconds, by download
  // index; none: every PC clock agrees with the computer.
  std::vector<int> pcClockAhead;
};

struct BuiltDownload {
  Image image{};
  LocalDateTime transferTime;
  // The merges the diver made in this download: of each two dives that can be merged and that
  // no earlier download held, the later one into the earlier.
  std::vector<RememberedMerge> merges;
};

// Oldest first. Every tenth dive begins five minutes after the one before it ended, so that the
// two can be merged.
std::vector<BuiltDownload> BuildDiverYears(const DiverYears& plan);

}  // namespace yaro::tools
