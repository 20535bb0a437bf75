// A logbook table filled with dives given by the values a diver reads in the list.
#pragma once

#include <cstdint>
#include <vector>

#include "image/unpacked_logbook.h"
#include "logbook_entry_builder.h"

namespace yaro::testing {

struct DiveEntry {
  int minutes = 30;
  int centimetres = 1000;
  int interval = -1;
  std::uint32_t stamp = 0;  // ticks; 0 is replaced by a stamp after the previous dive
};

// Dives 1 to n, oldest first; decoded with a clock offset of 0 the stamps are local ticks from
// 1994.
inline void SetDives(UnpackedLogbook& logbook, const std::vector<DiveEntry>& dives) {
  std::uint32_t stamp = 100000000;
  logbook.diveCount = static_cast<std::int32_t>(dives.size());
  for (std::size_t i = 0; i < dives.size(); ++i) {
    LogbookEntry& entry = logbook.logbookTable[static_cast<int>(i) + 1];
    entry = {};
    stamp = dives[i].stamp != 0 ? dives[i].stamp : stamp + 20000;
    tools::SetStamp(entry, stamp);
    tools::SetDiveTime(entry, dives[i].minutes);
    tools::SetDepthCentimetres(entry, dives[i].centimetres);
    tools::SetSurfaceInterval(entry, dives[i].interval);
  }
}

}  // namespace yaro::testing
