#include "sample_image_builder.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "device_time.h"
#include "image_builder.h"
#include "logbook_entry_builder.h"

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

constexpr std::array<std::uint8_t, 3> kSerial = {0x21, 0x47, 0x03};
constexpr std::uint8_t kBattery = 200;
constexpr int kTotalDives = 143;

constexpr double kMetresPerUnit = 0.15625;  // one raw profile unit

// The dive list adds a lead of one minute and the clock's lag to a stamp; the stamp aims at the
// middle of the planned minute.
std::uint32_t StartStamp(const PlannedDive& dive) {
  const std::int64_t local =
      tools::SecondsSince1994(dive.year, dive.month, dive.day, dive.hour, dive.minute, 30);
  return static_cast<std::uint32_t>(2 * (local - 60 - kClockLagSeconds));
}

std::uint32_t DeviceClock() {
  const LocalDateTime& t = kTransferTime;
  const std::int64_t local =
      tools::SecondsSince1994(t.year, t.month, t.day, t.hour, t.minute, t.second);
  return static_cast<std::uint32_t>(2 * (local - kClockLagSeconds) + 1);
}

LogbookEntry Entry(const PlannedDive& dive) {
  LogbookEntry entry{};
  entry[entry::kFlags] = dive.kind;
  tools::SetDiveTime(entry, dive.minutes);
  tools::SetDepthCentimetres(entry, dive.centimetres);
  tools::SetSurfaceInterval(entry, dive.interval);
  entry[entry::kAirUsed] = dive.airUsed;
  tools::SetStamp(entry, StartStamp(dive));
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

// Behind the marker a 22-byte header (the entry, the sample interval and the tank pressure), then
// per minute three depth samples of two bytes and the tank pressure.
std::vector<std::uint8_t> Profile(const PlannedDive& dive) {
  std::vector<int> raw;
  constexpr int kPerMinute = profile::kSamplesPerGroup;
  for (int sample = 0; sample < kPerMinute * dive.minutes; ++sample) {
    raw.push_back(static_cast<int>(
        std::lround(Depth(dive, sample / static_cast<double>(kPerMinute)) / kMetresPerUnit)));
  }
  // The greatest sample is the entry's depth, as the computer measured it.
  *std::max_element(raw.begin(), raw.end()) = tools::DepthUnits(dive.centimetres) >> 6;

  const LogbookEntry entry = Entry(dive);
  std::vector<std::uint8_t> bytes(entry.begin(), entry.end());
  bytes.push_back(20);  // seconds between samples
  bytes.push_back(dive.tankAtStart);
  bytes.resize(profile::kFirstSample, 0x00);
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
  return bytes;
}

}  // namespace

// The computer writes its profiles one after another into the ring and keeps its logbook newest
// first.
std::array<std::uint8_t, kImageSize> BuildSampleImage() {
  tools::ImageContent content;
  const std::size_t dives = std::size(kTrip);
  for (std::size_t k = 0; k < dives; ++k) {
    content.entries.push_back(Entry(kTrip[dives - 1 - k]));
  }
  for (std::size_t dive = kFirstProfileInRing; dive < dives; ++dive) {
    content.profiles.push_back(Profile(kTrip[dive]));
  }
  content.ringStart = kRingWriteStart;
  content.model = 0xF4;
  content.deviceClock = DeviceClock();
  content.serialNumber = kSerial;
  content.battery = kBattery;
  content.totalDives = kTotalDives;
  content.profileCounter = 4;
  return tools::BuildImage(content);
}

}  // namespace yaro::sample
