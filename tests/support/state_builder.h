// Small helpers to put known bytes into a fresh state.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "transfer/shared_state.h"

namespace yaro::testing {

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
