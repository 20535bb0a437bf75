// Memory images as the device would send them, built from logbook entries and profiles.
#pragma once

#include <cstdint>
#include <vector>

#include "support/state_builder.h"
#include "transfer/image_check.h"
#include "transfer/shared_state.h"

namespace yaro::testing {

struct ImageContent {
  std::vector<LogbookEntry> entries;                // in image order
  std::vector<std::vector<std::uint8_t>> profiles;  // data bytes after each 0xFF marker
  std::uint8_t model = 0xF4;
  std::uint32_t deviceClock = 200000000;
};

// The profiles lie in a row from offset 4 on, so that the ring's end pointer closes them.
inline SharedState BuildImage(const ImageContent& content) {
  SharedState state;
  auto& image = state.ImageBuffer;
  image[0] = image[1] = image[2] = kSyncStored;
  std::size_t offset = kProfileRingFirst;
  for (const auto& profile : content.profiles) {
    image[offset++] = kProfileMarker;
    for (std::uint8_t byte : profile) {
      image[offset++] = byte;
    }
  }
  const int endPointer = offset > kProfileRingFirst + 4 ? static_cast<int>(offset) - 5 : 4;
  for (std::size_t k = 0; k < content.entries.size(); ++k) {
    for (std::size_t j = 0; j < kEntrySize; ++j) {
      image[kLogbookAreaFirst + kEntrySize * k + j] = content.entries[k][j];
    }
  }
  image[kModelByte] = content.model;
  image[kEndPointerLow] = static_cast<std::uint8_t>(endPointer % 128);
  image[kEndPointerHigh] = static_cast<std::uint8_t>(endPointer / 128);
  SetDeviceClock(state, content.deviceClock);
  StampChecksum(state);
  return state;
}

}  // namespace yaro::testing
