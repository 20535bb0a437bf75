// A year of generated downloads of one computer, for the archives the tests build.
#pragma once

#include <array>
#include <cstdint>

#include "archive_builder.h"

namespace yaro::testing {

// The serial number as the image keeps it, least significant byte first.
inline tools::DiverYears OneYearPlan(int dives, int downloads, int profilesKept,
                                     std::array<std::uint8_t, 3> serialNumber = {0x21, 0x47,
                                                                                 0x03}) {
  tools::DiverYears plan;
  plan.serialNumber = serialNumber;
  plan.years = 1;
  plan.dives = dives;
  plan.downloads = downloads;
  plan.profilesKept = profilesKept;
  return plan;
}

}  // namespace yaro::testing
