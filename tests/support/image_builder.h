// Memory images as the device would send them, built from logbook entries and profiles.
#pragma once

#include <cstdint>
#include <vector>

#include "support/state_builder.h"
#include "transfer/image_check.h"
#include "transfer/memory_image.h"

namespace yaro::testing {

struct ImageContent {
  std::vector<LogbookEntry> entries;                // in image order
  std::vector<std::vector<std::uint8_t>> profiles;  // data bytes after each 0xFF marker
  std::uint8_t model = 0xF4;
  std::uint32_t deviceClock = 200000000;
  std::size_t ringStart = kProfileRingFirst;  // offset of the oldest profile's marker
};

// The profiles lie in a row from ringStart on, wrapping from the ring's end to its start; the end
// pointer closes them: the device's copy ends 4 bytes behind it.
inline MemoryImage BuildImage(const ImageContent& content) {
  MemoryImage image{};
  image[0] = image[1] = image[2] = kSyncStored;
  std::size_t offset = content.ringStart;
  std::size_t last = 0;
  auto put = [&](std::uint8_t byte) {
    last = offset;
    image[offset] = byte;
    offset = offset == kProfileRingLast ? kProfileRingFirst : offset + 1;
  };
  for (const auto& profile : content.profiles) {
    put(kProfileMarker);
    for (std::uint8_t byte : profile) {
      put(byte);
    }
  }
  const int endPointer = last >= kProfileRingFirst + 4 ? static_cast<int>(last) - 4 : 4;
  for (std::size_t k = 0; k < content.entries.size(); ++k) {
    for (std::size_t j = 0; j < kEntrySize; ++j) {
      image[kLogbookAreaFirst + kEntrySize * k + j] = content.entries[k][j];
    }
  }
  image[kModelByte] = content.model;
  image[kEndPointerLow] = static_cast<std::uint8_t>(endPointer % 128);
  image[kEndPointerHigh] = static_cast<std::uint8_t>(endPointer / 128);
  SetDeviceClock(image, content.deviceClock);
  StampChecksum(image);
  return image;
}

}  // namespace yaro::testing
