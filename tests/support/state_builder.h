// Small helpers to put known bytes into a fresh image or logbook.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "image/unpacked_logbook.h"
#include "image_builder.h"
#include "logbook_entry_builder.h"

namespace yaro::testing {

using tools::SetDeviceClock;
using tools::SetStamp;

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
