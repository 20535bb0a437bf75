/*
 * Builds a deterministic memory image from arithmetic on the dive number, so that each run
 * measures the same bytes. The ring is filled first, from the oldest dive to the newest, because
 * the end pointer comes from where the last byte landed. The logbook entries, device fields and
 * clock follow, and the checksum is stamped last, over the finished image.
 */
#include "full_image.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "decoding/calendar.h"
#include "transfer/image_check.h"
#include "transfer/logbook_entry.h"

namespace yaro::bench {

namespace {

constexpr std::size_t kRingWriteStart = 700;
constexpr std::int64_t kSecondsApart = 4 * 3600;

// Packs two decimal digits into one byte, 35 becoming 0x35; holds for 0 to 99.
std::uint8_t Bcd(int value) {
  return static_cast<std::uint8_t>(value / 10 * 16 + value % 10);
}

std::int64_t SecondsSince1994(int year, int month, int day, int hour, int minute) {
  return (DaysFromCivil(year, month, day) - DaysFromCivil(1994, 1, 1)) * 86400 + hour * 3600 +
         minute * 60;
}

// Dive d, 0 the oldest.
int DiveMinutes(int d) {
  // Stays within 25 to 74, so it fits two BCD digits and ends well before the next dive.
  return 25 + (d * 7) % 50;
}

LogbookEntry Entry(int d) {
  LogbookEntry entry{};
  entry[entry::kDiveTime] = Bcd(DiveMinutes(d));
  // Multiplies before dividing to keep the integer precision: 900 gives 3686, stored as 0x0E and
  // 0x66.
  const int depthUnits = (900 + (d * 173) % 3000) * 512 / 125;
  entry[entry::kDepthHigh] = static_cast<std::uint8_t>(depthUnits >> 8);
  entry[entry::kDepthLow] = static_cast<std::uint8_t>(depthUnits & 0xFF);
  if (d > 0) {
    // Surface time runs from the end of the previous dive: for d = 1, 240 - 25 = 215 minutes,
    // stored as 0x03 and 0x35. The oldest dive has no predecessor and keeps the flag clear.
    const int interval = static_cast<int>(kSecondsApart / 60) - DiveMinutes(d - 1);
    entry[entry::kFlags] |= entry::kHasIntervalBit;
    entry[entry::kIntervalHours] = Bcd(interval / 60);
    entry[entry::kIntervalMinutes] = Bcd(interval % 60);
  }
  entry[entry::kAirUsed] = static_cast<std::uint8_t>(90 + d);
  const std::int64_t start = SecondsSince1994(2024, 8, 26, 8, 0) + d * kSecondsApart;
  // Counted in half seconds, high byte first; dates in 2024 still fit 32 bits.
  const auto stamp = static_cast<std::uint32_t>(2 * start);
  for (std::size_t i = 0; i < 4; ++i) {
    entry[entry::kStampFirst + i] = static_cast<std::uint8_t>(stamp >> (24 - 8 * i));
  }
  entry[entry::kColdestWater] = static_cast<std::uint8_t>(76 + d % 12);
  return entry;
}

// Marker, header (sample interval, tank pressure), then minutes of three depth samples and the
// tank pressure, cut at the given size.
std::vector<std::uint8_t> Profile(int d, std::size_t size) {
  std::vector<std::uint8_t> bytes(profile::kFirstSampleFromMarker, 0x00);
  bytes[0] = kProfileMarker;
  bytes[13] = 20;
  bytes[14] = 200;
  int sample = 0;
  while (bytes.size() < size) {
    const int raw = 20 + (d * 11 + sample * 5) % 150;
    const std::uint8_t flags = sample == 0 && d % 3 == 0 ? 0x20 : 0x00;
    // The upper bits fill the first byte and the low two the top of the second: 25 becomes 0x06,
    // 0x40.
    bytes.push_back(static_cast<std::uint8_t>(raw >> 2));
    bytes.push_back(static_cast<std::uint8_t>(((raw & 3) << 6) | flags));
    if (++sample % profile::kSamplesPerGroup == 0) {
      bytes.push_back(static_cast<std::uint8_t>(200 - sample));
    }
  }
  // The last group may overshoot by up to two bytes.
  bytes.resize(size);
  if (std::find(bytes.begin() + 1, bytes.end(), kProfileMarker) != bytes.end()) {
    throw std::logic_error("a profile byte would read as a marker");
  }
  return bytes;
}

}  // namespace

std::array<std::uint8_t, kImageSize> BuildFullImage() {
  MemoryImage image{};
  image[0] = image[1] = image[2] = kSyncStored;

  // 1536 = 19 * 42 + 18 * 41: the newest profile ends just before the oldest one's marker.
  std::size_t offset = kRingWriteStart;
  std::size_t last = offset;
  for (int d = 0; d < kEntryCount; ++d) {
    for (std::uint8_t byte : Profile(d, d < 19 ? 42 : 41)) {
      image[offset] = byte;
      // Kept because offset has already moved on, and perhaps wrapped, when the loop ends.
      last = offset;
      offset = offset == kProfileRingLast ? kProfileRingFirst : offset + 1;
    }
  }
  if (offset != kRingWriteStart) {
    throw std::logic_error("the profiles do not fill the ring");
  }
  const int endPointer = static_cast<int>(last) - 4;
  // Split into seven-bit halves: last is 699, so 695 is stored as 55 and 5.
  image[kEndPointerLow] = static_cast<std::uint8_t>(endPointer % 128);
  image[kEndPointerHigh] = static_cast<std::uint8_t>(endPointer / 128);

  for (int k = 1; k <= kEntryCount; ++k) {
    // Slot k = 1 takes the newest dive, the highest d.
    const LogbookEntry entry = Entry(kEntryCount - k);
    std::copy(
        entry.begin(), entry.end(),
        image.begin() + static_cast<std::ptrdiff_t>(kLogbookAreaFirst +
                                                    kEntrySize * static_cast<std::size_t>(k - 1)));
  }

  image[kModelByte] = 0xF4;
  image[kSerialNumberFirst] = 0x58;
  image[kSerialNumberFirst + 1] = 0x02;
  image[kSerialNumberFirst + 2] = 0x01;
  image[kBatteryByte] = 180;
  image[kTotalDivesHigh] = 0x01;
  image[kTotalDivesLow] = 0x2C;
  image[kProfileCounterByte] = kEntryCount;
  const LocalDateTime& t = kFullImageTransferTime;
  // Same half-second count as the entry stamps, so the two can be compared.
  const auto clock =
      static_cast<std::uint32_t>(2 * SecondsSince1994(t.year, t.month, t.day, t.hour, t.minute));
  for (std::size_t i = 0; i < 4; ++i) {
    image[kDeviceClockFirst + i] = static_cast<std::uint8_t>(clock >> (24 - 8 * i));
  }
  StampChecksum(image);
  return image;
}

}  // namespace yaro::bench
