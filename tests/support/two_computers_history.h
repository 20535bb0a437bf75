// The archived downloads of two dive computers whose dives interleave in time, as the whole
// logbook takes them: for the tests of its UDDF file.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <tuple>
#include <vector>

#include "archive/archive_names.h"
#include "archive/dive_history.h"
#include "archive_builder.h"
#include "support/one_year_plan.h"

namespace yaro::testing {

inline constexpr std::array<std::uint8_t, 3> kFirstComputer = {0x03, 0x47, 0x21};   // "034721"
inline constexpr std::array<std::uint8_t, 3> kSecondComputer = {0x01, 0x00, 0x05};  // "010005"

inline tools::DiverYears PlanOf(std::array<std::uint8_t, 3> serialNumber, int dives,
                                int downloads) {
  return OneYearPlan(dives, downloads, 4, {serialNumber[2], serialNumber[1], serialNumber[0]});
}

inline bool TransferredEarlier(const HistoryDownload& a, const HistoryDownload& b) {
  const LocalDateTime& x = a.record.transferTime;
  const LocalDateTime& y = b.record.transferTime;
  return std::tie(x.year, x.month, x.day, x.hour, x.minute, x.second) <
         std::tie(y.year, y.month, y.day, y.hour, y.minute, y.second);
}

inline void AddDownloads(std::vector<HistoryDownload>& downloads,
                         std::array<std::uint8_t, 3> serialNumber, int dives, int count) {
  for (const tools::BuiltDownload& built :
       tools::BuildDiverYears(PlanOf(serialNumber, dives, count))) {
    downloads.push_back({SerialNumberName(serialNumber) + "/" + DownloadName(built.transferTime, 1),
                         built.image,
                         {built.transferTime, {}, ListEnd::Accepted}});
  }
}

// Oldest first: 12 dives of the first computer in 3 downloads, 8 of the second in 2.
inline std::vector<HistoryDownload> TwoComputersDownloads() {
  std::vector<HistoryDownload> downloads;
  AddDownloads(downloads, kFirstComputer, 12, 3);
  AddDownloads(downloads, kSecondComputer, 8, 2);
  std::stable_sort(downloads.begin(), downloads.end(), TransferredEarlier);
  return downloads;
}

}  // namespace yaro::testing
