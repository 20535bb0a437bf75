/*
 * Converts between Gregorian dates and day counts by way of years that begin in March, and derives
 * month lengths and logbook day numbers from that. The two conversions undo each other, so a
 * constant changed in one must change in the other.
 */
#include "decoding/calendar.h"

namespace yaro {

// The era-based algorithm: an era is 400 years, 146097 days, with March as the first month so
// that the leap day falls at the end of the year.
std::int64_t DaysFromCivil(std::int32_t year, std::int32_t month, std::int32_t day) {
  const std::int64_t y = static_cast<std::int64_t>(year) - (month <= 2 ? 1 : 0);
  // Division truncates towards zero; the 399 makes it round down, so that year -1 falls in era -1
  // and yearOfEra stays within 0 to 399.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yearOfEra = y - era * 400;
  const std::int64_t monthFromMarch = month > 2 ? month - 3 : month + 9;
  // The fraction gives the days before the month: 0 for March, 155 / 5 = 31 for April.
  const std::int64_t dayOfYear = (153 * monthFromMarch + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

CivilDate CivilFromDays(std::int64_t daysSince1970) {
  const std::int64_t z = daysSince1970 + 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t dayOfEra = z - era * 146097;
  // The corrections take out the leap days: day 1460 gives 1459 / 365 = 3, still the fourth year,
  // as its 29 February.
  const std::int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
  const std::int64_t day = dayOfYear - (153 * monthFromMarch + 2) / 5 + 1;
  const std::int64_t month = monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9;
  const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
  return {static_cast<std::int32_t>(year), static_cast<std::int32_t>(month),
          static_cast<std::int32_t>(day)};
}

std::int32_t DaysInMonth(std::int32_t year, std::int32_t month) {
  const std::int64_t next =
      month == 12 ? DaysFromCivil(year + 1, 1, 1) : DaysFromCivil(year, month + 1, 1);
  return static_cast<std::int32_t>(next - DaysFromCivil(year, month, 1));
}

CivilDate DateOfDayNumber(std::int64_t dayNumber) {
  return CivilFromDays(dayNumber - kDayNumber19940101 + DaysFromCivil(1994, 1, 1));
}

}  // namespace yaro
