// Gregorian calendar arithmetic on day counts.
#pragma once

#include <cstdint>

namespace yaro {

struct CivilDate {
  std::int32_t year = 0;
  std::int32_t month = 0;  // 1 to 12
  std::int32_t day = 0;    // 1 to 31
};

// Days from 1970-01-01 to the given date (negative before it).
std::int64_t DaysFromCivil(std::int32_t year, std::int32_t month, std::int32_t day);
CivilDate CivilFromDays(std::int64_t daysSince1970);

// 28 to 31; month 1 to 12.
std::int32_t DaysInMonth(std::int32_t year, std::int32_t month);

// DayNumber of the logbook file: days since 1600-01-01, which is day 0.
inline constexpr std::int64_t kDayNumber19940101 = 143906;
CivilDate DateOfDayNumber(std::int64_t dayNumber);

}  // namespace yaro
