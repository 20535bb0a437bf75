// Small helpers to put known bytes into a fresh image or logbook.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "transfer/logbook_entry.h"
#include "transfer/memory_image.h"
#include "transfer/unpacked_logbook.h"

namespace yaro::testing {

inline void SetStamp(LogbookEntry& entry, std::uint32_t stamp) {
  for (std::size_t i = 0; i < 4; ++i) {
    entry[entry::kStampFirst + i] = static_cast<std::uint8_t>(stamp >> (24 - 8 * i));
  }
}

inline void SetDeviceClock(MemoryImage& image, std::uint32_t clock) {
  for (int i = 0; i < 4; ++i) {
    image[kDeviceClockFirst + static_cast<std::size_t>(i)] =
        static_cast<std::uint8_t>(clock >> (24 - 8 * i));
  }
}

// Profiles given by their marker positions and the position just past the data.
inline void SetProfiles(UnpackedLogbook& logbook, std::initializer_list<int> starts, int length) {
  logbook.ProfileCount = 0;
  for (int start : starts) {
    logbook.ProfileBuffer[start] = kProfileMarker;
    logbook.ProfileStart[++logbook.ProfileCount] = start;
  }
  for (int k = 1; k < logbook.ProfileCount; ++k) {
    logbook.ProfileEnd[k] = logbook.ProfileStart[k + 1];
  }
  logbook.ProfileEnd[logbook.ProfileCount] = length;
  logbook.ProfileLength = length;
}

}  // namespace yaro::testing
