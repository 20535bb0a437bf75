// The sample as earlier downloads saw it, for the tests of only the new dives: its newest dives
// other ones, and a PC clock far from the one of the download under test.
#pragma once

#include <cstddef>
#include <cstdint>

#include "image/image_check.h"
#include "image/unpack.h"
#include "support/sample_transfer.h"

namespace yaro::testing {

inline int SampleDives() {
  return UnpackImage(SampleImage()).diveCount;
}

// Its newest dives other ones, begun a second later.
inline MemoryImage WithOtherNewestDives(int others) {
  MemoryImage image = SampleImage();
  for (int k = 0; k < others; ++k) {
    image[kLogbookAreaFirst + kEntrySize * static_cast<std::size_t>(k) + entry::kStampFirst + 3] +=
        2;
  }
  StampChecksum(image);
  return image;
}

// A PC clock years away from the one of the download under test.
inline LocalDateTime FarAway(int second) {
  LocalDateTime time;
  time.year = 2031;
  time.month = 6;
  time.day = 1;
  time.hour = 8;
  time.second = static_cast<std::uint16_t>(second);
  return time;
}

}  // namespace yaro::testing
