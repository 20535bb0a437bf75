#include "decoding/device_clock.h"

#include <string>

#include "decoding/calendar.h"
#include "decoding/decoding_error.h"
#include "decoding/extended_real.h"
#include "image/unpack.h"

namespace yaro {

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
constexpr std::int64_t kLeadSeconds =
    60;  // a dive stamped at transfer time is shown a minute later
constexpr std::int64_t kDaysPerYear = 365;

ExtendedReal Real(std::int64_t value) {
  return ExtendedReal::FromInteger(value);
}

// How an intermediate value is kept between two steps: as a double or as a six-byte real.
using StoreFunction = ExtendedReal (*)(const ExtendedReal&);

// The time of day of a count of ticks, taken from its place in a 365-day year rather than from the
// ticks modulo a day. Every step is stored before the next one uses it; that rounding decides the
// minute at the edges.
struct TimeOfDay {
  std::int32_t hour = 0;
  std::int32_t minute = 0;
  ExtendedReal minutes;  // the minute with its fraction, as stored, for the seconds
};

TimeOfDay TimeOfDayInYear(const ExtendedReal& ticks, StoreFunction store) {
  const std::int32_t wholeYears = TruncateToInt32(ticks * Kyear);  // Y
  const ExtendedReal years = store(ticks * Kyear);
  const ExtendedReal fractionOfYear = years - Real(wholeYears);
  const std::int32_t dayOfYear = TruncateToInt32(fractionOfYear * Real(kDaysPerYear));  // D
  const ExtendedReal days = store(fractionOfYear * Real(kDaysPerYear));
  const ExtendedReal hours = store((days - Real(dayOfYear)) * Real(24));
  const std::int32_t hour = TruncateToInt32(hours);  // H
  const ExtendedReal minutes = store((hours - Real(hour)) * Real(60));
  const std::int32_t minute = TruncateToInt32(minutes);  // M
  return {hour, minute, minutes};
}

// The PC's local time in seconds since 1993-12-31 00:00, a minute ahead.
std::int64_t PcSeconds(const LocalDateTime& time) {
  const std::int64_t pcDays =
      DaysFromCivil(time.year, time.month, time.day) - DaysFromCivil(1993, 12, 31);
  return pcDays * kSecondsPerDay + time.hour * 3600 + time.minute * 60 + time.second +
         kLeadSeconds;  // P
}

// The device clock in seconds counted as the PC's: days from 1993-12-31, so that 1994-01-01 is
// day 1, and the time of day from the year's fraction, stored as doubles on the way.
std::int64_t DeviceSeconds(std::uint32_t clockTicks) {
  const ExtendedReal ticks = Real(clockTicks);                        // C
  const std::int64_t deviceDays = TruncateToInt32(ticks * Kday) + 1;  // N
  const TimeOfDay time = TimeOfDayInYear(ticks, RoundToDouble);
  const ExtendedReal seconds = RoundToDouble((time.minutes - Real(time.minute)) * Real(60));
  const std::int32_t second = TruncateToInt32(seconds);  // S
  return deviceDays * kSecondsPerDay + time.hour * 3600 + time.minute * 60 + second;
}

}  // namespace

std::uint32_t DeviceClock(const MemoryImage& image) {
  return ReadBigEndian32(&image[kDeviceClockFirst]);
}

// The intermediate values are stored as doubles on the way; that decides the second at its edges,
// and at some whole days even the day.
std::int64_t ComputeClockOffset(const MemoryImage& image, const LocalDateTime& time) {
  return 2 * (PcSeconds(time) - DeviceSeconds(DeviceClock(image)));
}

// The intermediate values are stored as six-byte reals on the way.
DiveDateTime DecodeDiveDateTime(const LogbookEntry& entry, std::int64_t clockOffset, int k) {
  const std::int64_t ticks = std::int64_t{EntryTimeStamp(entry)} + clockOffset;  // v
  if (ticks < 0) {
    throw EntryError(
        k, CoreText(MarkedText("yaro::CoreTexts", "Zeitstempel ergibt negative Zeit (%1)"),
                    {std::to_string(ticks)}));
  }
  const TimeOfDay start = TimeOfDayInYear(Real(ticks), RoundToSixByteReal);
  const std::int64_t dayNumber = TruncateToInt32(Real(ticks) * Kday) + kDayNumber19940101;
  return {dayNumber, start.hour * 60 + start.minute};
}

}  // namespace yaro
