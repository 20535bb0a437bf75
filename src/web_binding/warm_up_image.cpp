/*
 * Builds a small memory image in code: the sync bytes, a few logbook entries counted back from one
 * fixed device clock, then the model, battery, counters and clock. The checksum comes last, when
 * the bytes it has to match are in place.
 */
#include "web_binding/warm_up_image.h"

#include <cstddef>
#include <cstdint>

#include "image/image_check.h"
#include "image/image_layout.h"
#include "image/logbook_entry.h"

namespace yaro {
namespace {

constexpr std::uint32_t kDeviceClock = 200000000;  // half-second ticks
constexpr std::uint32_t kTicksBetweenDives = 2 * 3 * 3600;

void PutBigEndian32(MemoryImage& image, std::size_t offset, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i) {
    image[offset + i] = static_cast<std::uint8_t>(value >> (8 * (3 - i)));
  }
}

// A 42-minute dive to 25 m in 20 °C water, the given number of intervals before the clock.
void PutDive(MemoryImage& image, int index) {
  const std::size_t first = kLogbookAreaFirst + static_cast<std::size_t>(index) * kEntrySize;
  // Gives 10240 units, 0x2800, so the high byte is 0x28 and the low byte 0x00.
  const std::uint16_t depthUnits = 2500 * 512 / 125;
  image[first + entry::kFlags] = index > 0 ? entry::kHasIntervalBit : 0x00;
  // Written as decimal digits in hex, as are the interval's hours and minutes below.
  image[first + entry::kDiveTime] = 0x42;
  image[first + entry::kDepthHigh] = static_cast<std::uint8_t>(depthUnits >> 8);
  image[first + entry::kDepthLow] = static_cast<std::uint8_t>(depthUnits & 0xFF);
  image[first + entry::kIntervalHours] = 0x02;
  image[first + entry::kIntervalMinutes] = 0x15;
  image[first + entry::kAirUsed] = 0;
  // Index 0 lies 3 * 21600 = 64800 ticks, nine hours, before the clock and index 2 three hours, so
  // the entries run from oldest to newest.
  PutBigEndian32(
      image, first + entry::kStampFirst,
      kDeviceClock - static_cast<std::uint32_t>(kWarmUpDives - index) * kTicksBetweenDives);
  image[first + entry::kColdestWater] = 4 * 20;
}

}  // namespace

MemoryImage WarmUpImage() {
  MemoryImage image{};
  for (std::size_t offset = 0; offset < kSyncBytesEnd; ++offset) {
    image[offset] = kSyncStored;
  }
  for (int dive = 0; dive < kWarmUpDives; ++dive) {
    PutDive(image, dive);
  }
  image[kModelByte] = 0xF4;
  image[kBatteryByte] = 200;
  image[kTotalDivesLow] = kWarmUpDives;
  image[kEndPointerLow] = static_cast<std::uint8_t>(kEndPointerMin);
  PutBigEndian32(image, kDeviceClockFirst, kDeviceClock);
  // A byte changed after this would no longer match the checksum.
  StampChecksum(image);
  return image;
}

}  // namespace yaro
