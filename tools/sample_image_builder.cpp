#include "sample_image_builder.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "decoding/calendar.h"
#include "transfer/image_check.h"
#include "transfer/logbook_entry.h"

namespace yaro::sample {

namespace {

struct PlannedDive {
  int year, month, day, hour, minute;  // local start
  int minutes;                         // dive time
  int centimetres;                     // greatest depth
  int interval;                        // surface interval before it in minutes, -1 for none
  std::uint8_t kind;                   // bits 7 and 6 of entry byte 0
  std::uint8_t airUsed;                // entry byte 6, bar
  std::uint8_t coldest;                // entry byte 11, water temperature in quarter degrees
  bool profile;
  std::uint8_t firstSampleFlags;  // low six bits of the first depth sample's second byte
  std::uint8_t tankAtStart;       // bar
};

// Friday to Sunday. The night dive crosses midnight; the last two are four minutes apart, the
// second begun after a mask had been fixed at the surface, and can be merged.
const PlannedDive kTrip[] = {
    {2024, 8, 30, 10, 5, 42, 1840, -1, 0x00, 120, 86, false, 0x00, 200},
    {2024, 8, 30, 12, 10, 51, 1210, 83, 0x00, 105, 92, false, 0x00, 200},
    {2024, 8, 30, 23, 20, 48, 980, 619, 0x00, 95, 90, false, 0x00, 200},
    {2024, 8, 31, 10, 30, 50, 2470, 622, 0x40, 150, 77, false, 0x00, 200},
    {2024, 8, 31, 14, 25, 55, 1530, 185, 0x00, 140, 84, true, 0x20, 200},
    {2024, 9, 1, 9, 15, 47, 2120, 1075, 0x00, 135, 82, true, 0x00, 200},
    {2024, 9, 1, 11, 40, 36, 1760, 98, 0x00, 110, 87, true, 0x20, 200},
    {2024, 9, 1, 12, 20, 19, 840, 4, 0x00, 45, 94, true, 0x00, 90},
};

// The profile of the fourth dive was written into the ring too; the newest profile has since
// overwritten its start, so only its tail is left, without a marker.
constexpr int kFirstProfileInRing = 3;  // index into kTrip
constexpr std::size_t kRingWriteStart = 700;

// The computer's clock ran 2 min 20 s behind the PC, half a second into its second.
constexpr std::int64_t kClockLagSeconds = 140;

constexpr std::uint8_t kSerial[3] = {0x21, 0x47, 0x03};  // offsets 2033, 2034, 2035
constexpr std::uint8_t kBattery = 200;
constexpr int kTotalDives = 143;

constexpr double kMetresPerUnit = 0.15625;  // one raw profile unit

std::uint8_t Bcd(int value) {
  return static_cast<std::uint8_t>(value / 10 * 16 + value % 10);
}

std::int64_t SecondsSince1994(int year, int month, int day, int hour, int minute, int second) {
  return (DaysFromCivil(year, month, day) - DaysFromCivil(1994, 1, 1)) * 86400 + hour * 3600 +
         minute * 60 + second;
}

// The dive list adds a lead of one minute and the clock's lag to a stamp; the stamp aims at the
// middle of the planned minute.
std::uint32_t StartStamp(const PlannedDive& dive) {
  const std::int64_t local =
      SecondsSince1994(dive.year, dive.month, dive.day, dive.hour, dive.minute, 30);
  return static_cast<std::uint32_t>(2 * (local - 60 - kClockLagSeconds));
}

std::uint32_t DeviceClock() {
  const LocalDateTime& t = kTransferTime;
  const std::int64_t local = SecondsSince1994(t.year, t.month, t.day, t.hour, t.minute, t.second);
  return static_cast<std::uint32_t>(2 * (local - kClockLagSeconds) + 1);
}

// The smallest depth bytes that read back as the planned centimetres.
int DepthUnits(int centimetres) {
  int d = centimetres * 512 / 125;
  while (d * 125 / 512 < centimetres) {
    ++d;
  }
  return d;
}

LogbookEntry Entry(const PlannedDive& dive) {
  LogbookEntry entry{};
  entry[entry::kFlags] = dive.kind;
  if (dive.minutes >= 100) {
    entry[entry::kFlags] |= entry::kHundredMinutesBit;
  }
  entry[entry::kDiveTime] = Bcd(dive.minutes % 100);
  const int depth = DepthUnits(dive.centimetres);
  entry[entry::kDepthHigh] = static_cast<std::uint8_t>(depth >> 8);
  entry[entry::kDepthLow] = static_cast<std::uint8_t>(depth & 0xFF);
  if (dive.interval >= 0) {
    entry[entry::kFlags] |= entry::kHasIntervalBit;
    entry[entry::kIntervalHours] = Bcd(dive.interval / 60);
    entry[entry::kIntervalMinutes] = Bcd(dive.interval % 60);
  }
  entry[entry::kAirUsed] = dive.airUsed;
  const std::uint32_t stamp = StartStamp(dive);
  for (std::size_t i = 0; i < 4; ++i) {
    entry[entry::kStampFirst + i] = static_cast<std::uint8_t>(stamp >> (24 - 8 * i));
  }
  entry[entry::kColdestWater] = dive.coldest;
  return entry;
}

// Depth in metres tau minutes into the dive: down at 15 m/min, a slow rise over the bottom time,
// up at 9 m/min to a three-minute stop at 5 m, and the last minute to the surface.
double Depth(const PlannedDive& dive, double tau) {
  const double deepest = dive.centimetres / 100.0;
  const double end = dive.minutes;
  const double bottomEnd = std::max(6.0, 0.55 * deepest);
  const double descentEnd = deepest / 15.0;
  const double stopStart = end - 4.0;
  const double ascentStart = stopStart - (bottomEnd - 5.0) / 9.0;
  if (tau < descentEnd) {
    return std::max(0.78, 15.0 * tau);
  }
  if (tau < ascentStart) {
    const double progress = (tau - descentEnd) / (ascentStart - descentEnd);
    return deepest - (deepest - bottomEnd) * std::pow(progress, 1.5) -
           0.3 * (1.0 - std::cos(2.1 * tau));
  }
  if (tau < stopStart) {
    return bottomEnd - 9.0 * (tau - ascentStart);
  }
  if (tau < end - 1.0) {
    return 5.0 + 0.2 * std::sin(3.0 * tau);
  }
  return 5.0 * (end - tau);
}

// Marker, a 22-byte header (the entry and the sample interval), then per minute three depth
// samples of two bytes and the tank pressure.
std::vector<std::uint8_t> Profile(const PlannedDive& dive) {
  std::vector<int> raw;
  constexpr int kPerMinute = profile::kSamplesPerGroup;
  for (int sample = 0; sample < kPerMinute * dive.minutes; ++sample) {
    raw.push_back(static_cast<int>(
        std::lround(Depth(dive, sample / static_cast<double>(kPerMinute)) / kMetresPerUnit)));
  }
  // The greatest sample is the entry's depth, as the computer measured it.
  *std::max_element(raw.begin(), raw.end()) = DepthUnits(dive.centimetres) >> 6;

  std::vector<std::uint8_t> bytes = {kProfileMarker};
  const LogbookEntry entry = Entry(dive);
  bytes.insert(bytes.end(), entry.begin(), entry.end());
  bytes.push_back(20);  // seconds between samples
  bytes.push_back(dive.tankAtStart);
  bytes.resize(profile::kFirstSampleFromMarker, 0x00);
  for (int minute = 0; minute < dive.minutes; ++minute) {
    for (int s = 0; s < kPerMinute; ++s) {
      const int value = raw[static_cast<std::size_t>(kPerMinute * minute + s)];
      const std::uint8_t flags = minute == 0 && s == 0 ? dive.firstSampleFlags : 0;
      bytes.push_back(static_cast<std::uint8_t>(value >> 2));
      bytes.push_back(static_cast<std::uint8_t>(((value & 3) << 6) | flags));
    }
    const double used = dive.airUsed * (minute + 1.0) / dive.minutes;
    bytes.push_back(static_cast<std::uint8_t>(std::lround(dive.tankAtStart - used)));
  }
  if (std::find(bytes.begin() + 1, bytes.end(), kProfileMarker) != bytes.end()) {
    throw std::logic_error("a profile byte would read as a marker");
  }
  return bytes;
}

// The computer writes its profiles one after another into the ring, wrapping from its last
// offset to its first. Returns the offset of the last byte written.
std::size_t WriteRing(MemoryImage& image) {
  std::size_t offset = kRingWriteStart;
  std::size_t last = offset;
  for (std::size_t dive = kFirstProfileInRing; dive < std::size(kTrip); ++dive) {
    for (std::uint8_t byte : Profile(kTrip[dive])) {
      image[offset] = byte;
      last = offset;
      offset = offset == kProfileRingLast ? kProfileRingFirst : offset + 1;
    }
  }
  return last;
}

}  // namespace

std::array<std::uint8_t, kImageSize> BuildSampleImage() {
  MemoryImage image{};
  image[0] = image[1] = image[2] = kSyncStored;

  // The end pointer stands four bytes before the newest profile's last byte.
  const int endPointer = static_cast<int>(WriteRing(image)) - 4;
  image[kEndPointerLow] = static_cast<std::uint8_t>(endPointer % 128);
  image[kEndPointerHigh] = static_cast<std::uint8_t>(endPointer / 128);

  // Newest first, as the computer keeps its logbook.
  const std::size_t dives = std::size(kTrip);
  for (std::size_t k = 0; k < dives; ++k) {
    const LogbookEntry entry = Entry(kTrip[dives - 1 - k]);
    std::copy(entry.begin(), entry.end(), image.begin() + kLogbookAreaFirst + kEntrySize * k);
  }

  image[kModelByte] = 0xF4;
  std::copy(std::begin(kSerial), std::end(kSerial), image.begin() + kSerialNumberFirst);
  image[kBatteryByte] = kBattery;
  image[kTotalDivesHigh] = static_cast<std::uint8_t>(kTotalDives >> 8);
  image[kTotalDivesLow] = static_cast<std::uint8_t>(kTotalDives & 0xFF);
  image[kProfileCounterByte] = 4;
  const std::uint32_t clock = DeviceClock();
  for (std::size_t i = 0; i < 4; ++i) {
    image[kDeviceClockFirst + i] = static_cast<std::uint8_t>(clock >> (24 - 8 * i));
  }
  StampChecksum(image);
  return image;
}

}  // namespace yaro::sample
