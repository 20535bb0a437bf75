/*
 * Checks, parses and writes date and time texts of one fixed shape, with the separator between
 * date and time chosen by the caller. DateTimeOfText tests the shape first, because Field turns
 * characters into numbers without looking at them, and then the ranges. Parsing also computes the
 * day of the week, which TextOfDateTime does not write.
 */
#include "decoding/date_time_text.h"

#include <cstdint>
#include <cstdio>

#include "decoding/calendar.h"

namespace yaro {

namespace {

// A '0' stands for any digit; every other character must match itself, except the one at
// kDateTimeSeparatorAt, which the caller's separator replaces.
constexpr std::string_view kShape = "0000-00-00 00:00:00";
constexpr std::size_t kDateTimeSeparatorAt = 10;
constexpr int kFirstYear = 1601;  // the first year the PC's clock counts

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The digits at [first, first + count); the shape has been checked.
int Field(std::string_view text, std::size_t first, std::size_t count) {
  int value = 0;
  for (std::size_t i = first; i < first + count; ++i) {
    value = 10 * value + (text[i] - '0');
  }
  return value;
}

}  // namespace

bool HasDateTimeShape(std::string_view text, char separator) {
  if (text.size() != kShape.size()) {
    return false;
  }
  for (std::size_t i = 0; i < kShape.size(); ++i) {
    const char wanted = i == kDateTimeSeparatorAt ? separator : kShape[i];
    if (wanted == '0' ? !IsDigit(text[i]) : text[i] != wanted) {
      return false;
    }
  }
  return true;
}

std::optional<LocalDateTime> DateTimeOfText(std::string_view text, char separator) {
  if (!HasDateTimeShape(text, separator)) {
    return std::nullopt;
  }
  const int year = Field(text, 0, 4);
  const int month = Field(text, 5, 2);
  const int day = Field(text, 8, 2);
  const int hour = Field(text, 11, 2);
  const int minute = Field(text, 14, 2);
  const int second = Field(text, 17, 2);
  // The order matters: DaysInMonth is reached only with a month from 1 to 12. 2023-02-29 fails
  // here, as that month has 28 days.
  if (year < kFirstYear || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
      hour > 23 || minute > 59 || second > 59) {
    return std::nullopt;
  }
  LocalDateTime time;
  time.year = static_cast<std::uint16_t>(year);
  time.month = static_cast<std::uint16_t>(month);
  time.day = static_cast<std::uint16_t>(day);
  time.hour = static_cast<std::uint16_t>(hour);
  time.minute = static_cast<std::uint16_t>(minute);
  time.second = static_cast<std::uint16_t>(second);
  // 1970-01-01 was a Thursday; Sunday is 0.
  const std::int64_t days = DaysFromCivil(year, month, day);
  // The remainder is negative before 1970, down to -6; 11 is Thursday's 4 plus 7, which keeps the
  // sum positive. 1969-12-31 gives (-1 + 11) % 7 = 3, a Wednesday.
  time.dayOfWeek = static_cast<std::uint16_t>(((days % 7) + 11) % 7);
  return time;
}

// The fields are written as they stand, without a range check.
std::string TextOfDateTime(const LocalDateTime& time, char separator) {
  char text[64];  // room for any field values the compiler can imagine
  std::snprintf(text, sizeof text, "%04u-%02u-%02u%c%02u:%02u:%02u", unsigned{time.year},
                unsigned{time.month}, unsigned{time.day}, separator, unsigned{time.hour},
                unsigned{time.minute}, unsigned{time.second});
  return text;
}

}  // namespace yaro
