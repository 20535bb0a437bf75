/*
 * Plans a diver's whole list of dives by arithmetic on their index, then cuts it into successive
 * memory images. The list is fixed first; the downloads are then walked in time order with a count
 * of dives held that can only grow. Each image takes its entries and profiles from the end of the
 * held part, and its merges from what that download added. Starts are whole seconds, doubled into
 * half-second stamps for entries and identities alike.
 */
#include "archive_builder.h"

#include <algorithm>
#include <array>
#include <chrono>

#include "device_time.h"
#include "logbook_entry_builder.h"

namespace yaro::tools {

namespace {

constexpr std::int64_t kSecondsPerDay = 24 * 60 * 60;
constexpr int kMergeableEvery = 10;
constexpr int kMergeableInterval = 5;  // minutes at the surface

struct PlannedDive {
  std::int64_t start = 0;  // seconds since 1994 on the computer's clock
  int minutes = 0;
  int centimetres = 0;
  // Minutes at the surface before the dive; -1 leaves the entry without an interval.
  int interval = -1;
};

std::vector<PlannedDive> PlanDives(const DiverYears& plan, std::int64_t first, std::int64_t span) {
  std::vector<PlannedDive> dives;
  for (int i = 0; i < plan.dives; ++i) {
    PlannedDive dive;
    dive.minutes = 20 + i % 25;
    dive.centimetres = 800 + (i * 37) % 3000;
    // The first index to match is 1, so dives.back() exists. Dive 1 starts 25 minutes after dive
    // 0: 20 under water, 5 at the surface.
    if (i % kMergeableEvery == 1) {
      const PlannedDive& before = dives.back();
      dive.start = before.start + 60 * (before.minutes + kMergeableInterval);
      dive.interval = kMergeableInterval;
    } else {
      // In the middle of its minute, so that every download's clock offset gives the same minute.
      dive.start = first + span * i / plan.dives / 60 * 60 + 9 * 60 * 60 + 30;
    }
    dives.push_back(dive);
  }
  return dives;
}

// A header of 22 bytes, then per minute three depth samples of two bytes and the tank pressure.
std::vector<std::uint8_t> Profile(const PlannedDive& dive) {
  std::vector<std::uint8_t> bytes(22, 0x00);
  bytes[20] = 20;  // seconds between samples
  bytes[21] = 200;
  const int deepest = DepthUnits(dive.centimetres) >> 6;
  for (int minute = 0; minute < dive.minutes; ++minute) {
    // Minute 1 is forced to the greatest depth, which a short deep dive would not reach at 4 units
    // a minute. For 800 cm deepest is 51: the minutes go 8, 51, 16, 20 and stay at 51 from minute
    // 11.
    const int value = minute == 1 ? deepest : std::min(deepest, 8 + 4 * minute);
    for (int sample = 0; sample < 3; ++sample) {
      // Eight bits, then the low two: 51 becomes 12 and 0xC0. With the planned ranges no byte
      // exceeds 200, so BuildImage finds no marker among them.
      bytes.push_back(static_cast<std::uint8_t>(value >> 2));
      bytes.push_back(static_cast<std::uint8_t>((value & 3) << 6));
    }
    bytes.push_back(static_cast<std::uint8_t>(200 - minute));
  }
  return bytes;
}

LocalDateTime CalendarTime(std::int64_t secondsSince1994) {
  using namespace std::chrono;
  const sys_days epoch = year{1994} / January / 1;
  // Expects a count of zero or more: division truncates toward zero, so an earlier time would
  // leave a negative remainder.
  const std::int64_t days = secondsSince1994 / kSecondsPerDay;
  const std::int64_t inDay = secondsSince1994 % kSecondsPerDay;
  const year_month_day date{epoch + std::chrono::days{days}};
  LocalDateTime time;
  time.year = static_cast<std::uint16_t>(static_cast<int>(date.year()));
  time.month = static_cast<std::uint16_t>(static_cast<unsigned>(date.month()));
  time.day = static_cast<std::uint16_t>(static_cast<unsigned>(date.day()));
  time.dayOfWeek = static_cast<std::uint16_t>(weekday{sys_days{date}}.c_encoding());
  time.hour = static_cast<std::uint16_t>(inDay / 3600);
  time.minute = static_cast<std::uint16_t>(inDay / 60 % 60);
  time.second = static_cast<std::uint16_t>(inDay % 60);
  return time;
}

std::vector<RememberedMerge> NewMerges(const DiverYears& plan,
                                       const std::vector<PlannedDive>& dives,
                                       std::size_t heldBefore, std::size_t held) {
  // The image holds the serial number least significant byte first; an identity the other way.
  const std::array<std::uint8_t, 3> serial{plan.serialNumber[2], plan.serialNumber[1],
                                           plan.serialNumber[0]};
  std::vector<RememberedMerge> merges;
  // A pair belongs to the download that first holds its later dive. Starting no lower than 1 keeps
  // dives[i - 1] in the list.
  for (std::size_t i = std::max<std::size_t>(heldBefore, 1); i < held; ++i) {
    if (dives[i].interval == kMergeableInterval) {
      merges.push_back({{serial, static_cast<std::uint32_t>(2 * dives[i - 1].start)},
                        {serial, static_cast<std::uint32_t>(2 * dives[i].start)}});
    }
  }
  return merges;
}

BuiltDownload BuildDownload(const DiverYears& plan, const std::vector<PlannedDive>& dives,
                            std::size_t held, std::int64_t at, int pcClockAhead) {
  ImageContent content;
  content.serialNumber = plan.serialNumber;
  content.deviceClock = static_cast<std::uint32_t>(2 * at + 1);  // half a second into it
  content.totalDives = static_cast<int>(held);
  const std::size_t first = held > kEntryCount ? held - kEntryCount : 0;
  // Comparing before the decrement takes effect lets the unsigned index end at zero. With 50 dives
  // held and room for 37 it runs from 49 down to 13.
  for (std::size_t i = held; i-- > first;) {
    const PlannedDive& dive = dives[i];
    content.entries.push_back(MakeEntry(static_cast<std::uint32_t>(2 * dive.start), dive.minutes,
                                        dive.centimetres, dive.interval));
  }
  const std::size_t profiled = std::min(held - first, static_cast<std::size_t>(plan.profilesKept));
  // Oldest first, unlike the entries, because the ring is filled from its oldest profile on.
  for (std::size_t i = held - profiled; i < held; ++i) {
    content.profiles.push_back(Profile(dives[i]));
  }
  content.profileCounter = static_cast<std::uint8_t>(profiled);
  return {BuildImage(content), CalendarTime(at + pcClockAhead), {}};
}

}  // namespace

std::vector<BuiltDownload> BuildDiverYears(const DiverYears& plan) {
  const std::int64_t first = SecondsSince1994(plan.firstYear, 1, 1, 0, 0);
  const std::int64_t span = SecondsSince1994(plan.firstYear + plan.years, 1, 1, 0, 0) - first;
  const std::vector<PlannedDive> dives = PlanDives(plan, first, span);
  std::vector<BuiltDownload> downloads;
  std::size_t held = 0;
  for (int j = 0; j < plan.downloads; ++j) {
    // In the evening of the download's day, after every dive begun before it has ended.
    const std::int64_t at = first + span * (j + 1) / plan.downloads + 20 * 60 * 60;
    const std::size_t heldBefore = held;
    // Relies on the list being in order of start. In the default plan the first download comes
    // 545385 s after first: dive 3, at 505770 s, is taken; dive 4, at 663570 s, waits.
    while (held < dives.size() && dives[held].start + 60 * 60 * 5 < at) {
      ++held;
    }
    const std::size_t index = static_cast<std::size_t>(j);
    const int ahead = index < plan.pcClockAhead.size() ? plan.pcClockAhead[index] : 0;
    downloads.push_back(BuildDownload(plan, dives, held, at, ahead));
    downloads.back().merges = NewMerges(plan, dives, heldBefore, held);
  }
  return downloads;
}

}  // namespace yaro::tools
