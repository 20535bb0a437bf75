#include "full_image.h"

#include <stdexcept>
#include <vector>

#include "device_time.h"
#include "image_builder.h"
#include "logbook_entry_builder.h"

namespace yaro::bench {

namespace {

constexpr std::size_t kRingWriteStart = 700;
constexpr std::int64_t kSecondsApart = 4 * 3600;

// Dive d, 0 the oldest.
int DiveMinutes(int d) {
  return 25 + (d * 7) % 50;
}

LogbookEntry Entry(int d) {
  LogbookEntry entry{};
  tools::SetDiveTime(entry, DiveMinutes(d));
  tools::SetDepthUnits(entry, (900 + (d * 173) % 3000) * 512 / 125);
  tools::SetSurfaceInterval(entry,
                            d > 0 ? static_cast<int>(kSecondsApart / 60) - DiveMinutes(d - 1) : -1);
  entry[entry::kAirUsed] = static_cast<std::uint8_t>(90 + d);
  const std::int64_t start = tools::SecondsSince1994(2024, 8, 26, 8, 0) + d * kSecondsApart;
  tools::SetStamp(entry, static_cast<std::uint32_t>(2 * start));
  entry[entry::kColdestWater] = static_cast<std::uint8_t>(76 + d % 12);
  return entry;
}

// Behind the marker the header (sample interval, tank pressure), then minutes of three depth
// samples and the tank pressure, cut at the given size.
std::vector<std::uint8_t> Profile(int d, std::size_t size) {
  std::vector<std::uint8_t> bytes(profile::kFirstSample, 0x00);
  bytes[12] = 20;
  bytes[13] = 200;
  int sample = 0;
  while (bytes.size() < size) {
    const int raw = 20 + (d * 11 + sample * 5) % 150;
    const std::uint8_t flags = sample == 0 && d % 3 == 0 ? 0x20 : 0x00;
    bytes.push_back(static_cast<std::uint8_t>(raw >> 2));
    bytes.push_back(static_cast<std::uint8_t>(((raw & 3) << 6) | flags));
    if (++sample % profile::kSamplesPerGroup == 0) {
      bytes.push_back(static_cast<std::uint8_t>(200 - sample));
    }
  }
  bytes.resize(size);
  return bytes;
}

}  // namespace

std::array<std::uint8_t, kImageSize> BuildFullImage() {
  tools::ImageContent content;
  // With their markers 1536 = 19 * 42 + 18 * 41: the newest profile ends just before the oldest
  // one's marker.
  std::size_t written = 0;
  for (int d = 0; d < kEntryCount; ++d) {
    content.profiles.push_back(Profile(d, d < 19 ? 41 : 40));
    written += 1 + content.profiles.back().size();
  }
  if (written != static_cast<std::size_t>(kRingSize)) {
    throw std::logic_error("the profiles do not fill the ring");
  }
  for (int k = 1; k <= kEntryCount; ++k) {
    content.entries.push_back(Entry(kEntryCount - k));
  }
  content.ringStart = kRingWriteStart;
  content.model = 0xF4;
  content.serialNumber = {0x58, 0x02, 0x01};
  content.battery = 180;
  content.totalDives = 0x012C;
  content.profileCounter = kEntryCount;
  const LocalDateTime& t = kFullImageTransferTime;
  content.deviceClock = static_cast<std::uint32_t>(
      2 * tools::SecondsSince1994(t.year, t.month, t.day, t.hour, t.minute));
  return tools::BuildImage(content);
}

}  // namespace yaro::bench
