// Memory images as the device would send them, built from logbook entries and profiles: for the
// tests, the committed sample and the benchmarks.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "image/image_layout.h"
#include "image/logbook_entry.h"

namespace yaro::tools {

using Image = std::array<std::uint8_t, kImageSize>;

struct ImageContent {
  std::vector<LogbookEntry> entries;                // in image order, newest first
  std::vector<std::vector<std::uint8_t>> profiles;  // data bytes after each 0xFF marker
  std::size_t ringStart = kProfileRingFirst;        // offset of the oldest profile's marker
  std::uint8_t model = 0xF4;
  std::uint32_t deviceClock = 200000000;
  std::array<std::uint8_t, 3> serialNumber{};
  std::uint8_t battery = 0;
  int totalDives = 0;
  std::uint8_t profileCounter = 0;
};

// The profiles lie in a row from ringStart on, wrapping from the ring's end to its start, a later
// one over an earlier one where the ring is too short; the end pointer closes them: the device's
// copy ends 4 bytes behind it. The checksum is stamped last. Throws std::logic_error when a
// profile byte would read as a marker.
Image BuildImage(const ImageContent& content);

void SetDeviceClock(Image& image, std::uint32_t clock);

}  // namespace yaro::tools
