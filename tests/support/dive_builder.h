// Logbook entries written from the values a diver reads in the list.
#pragma once

#include <cstdint>
#include <vector>

#include "support/state_builder.h"
#include "transfer/unpacked_logbook.h"

namespace yaro::testing {

inline std::uint8_t Bcd(int value) {
  return static_cast<std::uint8_t>(value / 10 * 16 + value % 10);
}

// The smallest depth bytes that decode to the given centimetres.
inline void SetDepthCentimetres(LogbookEntry& entry, int centimetres) {
  int d = centimetres * 512 / 125;
  while (d * 125 / 512 < centimetres) {
    ++d;
  }
  entry[entry::kDepthHigh] = static_cast<std::uint8_t>(d >> 8);
  entry[entry::kDepthLow] = static_cast<std::uint8_t>(d & 0xFF);
}

inline void SetDiveTime(LogbookEntry& entry, int minutes) {
  std::uint8_t& flags = entry[entry::kFlags];
  flags = static_cast<std::uint8_t>(minutes >= 100 ? flags | entry::kHundredMinutesBit
                                                   : flags & ~entry::kHundredMinutesBit);
  entry[entry::kDiveTime] = Bcd(minutes % 100);
}

// A negative interval leaves the entry without one.
inline void SetSurfaceInterval(LogbookEntry& entry, int minutes) {
  std::uint8_t& flags = entry[entry::kFlags];
  if (minutes < 0) {
    flags = static_cast<std::uint8_t>(flags & ~entry::kHasIntervalBit);
    return;
  }
  flags = static_cast<std::uint8_t>(flags | entry::kHasIntervalBit);
  // The hours byte holds two digits; beyond 99 hours the minutes byte takes the rest.
  const int hours = minutes / 60 > 99 ? 99 : minutes / 60;
  entry[entry::kIntervalHours] = Bcd(hours);
  entry[entry::kIntervalMinutes] = Bcd(minutes - 60 * hours);
}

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
  logbook.DiveCount = static_cast<std::int32_t>(dives.size());
  for (std::size_t i = 0; i < dives.size(); ++i) {
    LogbookEntry& entry = logbook.LogbookTable[static_cast<int>(i) + 1];
    entry = {};
    stamp = dives[i].stamp != 0 ? dives[i].stamp : stamp + 20000;
    SetStamp(entry, stamp);
    SetDiveTime(entry, dives[i].minutes);
    SetDepthCentimetres(entry, dives[i].centimetres);
    SetSurfaceInterval(entry, dives[i].interval);
  }
}

}  // namespace yaro::testing
