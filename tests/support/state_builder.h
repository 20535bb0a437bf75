// Small helpers to put known bytes into a fresh state.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "transfer/logbook_entry.h"
#include "transfer/shared_state.h"

namespace yaro::testing {

inline void SetStamp(LogbookEntry& entry, std::uint32_t stamp) {
  for (std::size_t i = 0; i < 4; ++i) {
    entry[entry::kStampFirst + i] = static_cast<std::uint8_t>(stamp >> (24 - 8 * i));
  }
}

inline void SetDeviceClock(SharedState& state, std::uint32_t clock) {
  for (int i = 0; i < 4; ++i) {
    state.ImageBuffer[kDeviceClockFirst + static_cast<std::size_t>(i)] =
        static_cast<std::uint8_t>(clock >> (24 - 8 * i));
  }
}

// Profiles given by their marker positions and the position just past the data.
inline void SetProfiles(SharedState& state, std::initializer_list<int> starts, int length) {
  state.ProfileCount = 0;
  for (int start : starts) {
    state.ProfileBuffer[start] = kProfileMarker;
    state.ProfileStart[++state.ProfileCount] = start;
  }
  for (int k = 1; k < state.ProfileCount; ++k) {
    state.ProfileEnd[k] = state.ProfileStart[k + 1];
  }
  state.ProfileEnd[state.ProfileCount] = length;
  state.ProfileLength = length;
}

}  // namespace yaro::testing
