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
  logbook.profileCount = 0;
  for (int start : starts) {
    logbook.profileBuffer[start] = kProfileMarker;
    logbook.profileStart[++logbook.profileCount] = start;
  }
  for (int k = 1; k < logbook.profileCount; ++k) {
    logbook.profileEnd[k] = logbook.profileStart[k + 1];
  }
  logbook.profileEnd[logbook.profileCount] = length;
  logbook.profileLength = length;
}

}  // namespace yaro::testing
