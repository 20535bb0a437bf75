/*
 * Turns the logbook's numbers into the texts of a UDDF file and cuts dives into repetition groups.
 * Depths and temperatures share one decimal formatter that works on whole hundredths, and both
 * kinds of time share one date formatter.
 */
#include "export/uddf_values.h"

#include <cstdio>

#include "decoding/calendar.h"

namespace yaro {

namespace {

constexpr int kMinutesPerDay = 1440;
constexpr int kHundredthsKelvinAtZeroCelsius = 27315;

// A dive's year is not bounded by the PC clock's 16 bits, hence the fields as ints.
std::string DateTimeText(int year, int month, int day, int hour, int minute, int second) {
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute,
                second);
  return text;
}

}  // namespace

std::string HundredthsText(std::int64_t hundredths) {
  // Integers all the way, so that 26.85 °C reads as 300 K and not as 299.99999999999994.
  const bool negative = hundredths < 0;
  // Negated as unsigned, because the smallest 64-bit value has no positive counterpart in the
  // signed type.
  const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(hundredths)
                                           : static_cast<std::uint64_t>(hundredths);
  std::string text = (negative ? "-" : "") + std::to_string(magnitude / 100);
  const std::uint64_t fraction = magnitude % 100;
  if (fraction != 0) {
    text += '.';
    // The tens digit is written even when it is 0, so 5 hundredths read ".05"; a last digit of 0
    // is dropped, so 50 read ".5".
    text += static_cast<char>('0' + fraction / 10);
    if (fraction % 10 != 0) {
      text += static_cast<char>('0' + fraction % 10);
    }
  }
  return text;
}

std::string MetresText(int centimetres) {
  return HundredthsText(centimetres);
}

std::string KelvinText(int hundredthsCelsius) {
  return HundredthsText(std::int64_t{hundredthsCelsius} + kHundredthsKelvinAtZeroCelsius);
}

std::string DiveStartText(std::int64_t dayNumber, int startMinute) {
  // A start minute of 1500 moves the date on by one day and leaves minute 60, which is 01:00.
  const CivilDate date = DateOfDayNumber(dayNumber + startMinute / kMinutesPerDay);
  const int minuteOfDay = startMinute % kMinutesPerDay;
  return DateTimeText(date.year, date.month, date.day, minuteOfDay / 60, minuteOfDay % 60, 0);
}

std::string DateTimeText(const LocalDateTime& time) {
  return DateTimeText(time.year, time.month, time.day, time.hour, time.minute, time.second);
}

std::string SerialNumberText(const std::array<std::uint8_t, 3>& serialNumber) {
  char text[8];
  std::snprintf(text, sizeof text, "%02X%02X%02X", serialNumber[0], serialNumber[1],
                serialNumber[2]);
  return text;
}

std::vector<std::span<const Dive>> RepetitionGroups(std::span<const Dive> dives) {
  std::vector<std::span<const Dive>> groups;
  std::size_t first = 0;
  // Runs one step past the last dive to close the last group. Intervals of none, 60, none give
  // groups of two dives and one; no dives give no groups. The spans point into the caller's dives,
  // which must outlive them.
  for (std::size_t i = 1; i <= dives.size(); ++i) {
    if (i == dives.size() || !dives[i].surfaceIntervalMinutes) {
      groups.push_back(dives.subspan(first, i - first));
      first = i;
    }
  }
  return groups;
}

}  // namespace yaro
