/*
 * Checks the conversions between day counts and calendar dates, first on chosen dates and then on
 * every day of eight centuries. Two counts are in play: DateOfDayNumber takes 1600-01-01 as day 0,
 * while DaysFromCivil and CivilFromDays count from 1970-01-01, with negative numbers before it.
 * They differ by a constant 135140, so 1994-01-01 is 143906 in the one and 8766 in the other. The
 * comparison and the printing of dates that the assertions need are defined here as well.
 */
#include "decoding/calendar.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

namespace yaro {

// Stands in yaro and not in the unnamed namespace, because gtest's templates find it by the
// namespace of the argument's type.
bool operator==(const CivilDate& a, const CivilDate& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day;
}

// Called by gtest when an assertion fails, so that the message shows dates instead of raw bytes.
void PrintTo(const CivilDate& date, std::ostream* out) {
  *out << date.year << "-" << date.month << "-" << date.day;
}

namespace {

struct DayNumberCase {
  const char* name;
  std::int64_t dayNumber;
  CivilDate date;
};

class DateOfDayNumberTest : public ::testing::TestWithParam<DayNumberCase> {};

TEST_P(DateOfDayNumberTest, CountsDaysFrom1600) {
  const DayNumberCase& c = GetParam();
  EXPECT_EQ(DateOfDayNumber(c.dayNumber), c.date);
}

INSTANTIATE_TEST_SUITE_P(Cases, DateOfDayNumberTest,
                         ::testing::Values(DayNumberCase{"DayZero", 0, {1600, 1, 1}},
                                           DayNumberCase{"DateBase", 109571, {1899, 12, 30}},
                                           DayNumberCase{"DeviceEpoch", 143906, {1994, 1, 1}},
                                           DayNumberCase{"DayAfterEpoch", 143907, {1994, 1, 2}},
                                           DayNumberCase{"NewYear1995", 144271, {1995, 1, 1}},
                                           DayNumberCase{"April1995", 144381, {1995, 4, 21}},
                                           DayNumberCase{"March1999", 145797, {1999, 3, 7}},
                                           DayNumberCase{"June2000", 146263, {2000, 6, 15}}),
                         [](const auto& info) { return info.param.name; });

struct CivilCase {
  const char* name;
  CivilDate date;
  std::int64_t daysSince1970;
};

class DaysFromCivilTest : public ::testing::TestWithParam<CivilCase> {};

// Each case is checked in both directions, so the two functions must be inverses on these dates,
// also on the negative side.
TEST_P(DaysFromCivilTest, CountsDaysFrom1970) {
  const CivilCase& c = GetParam();
  EXPECT_EQ(DaysFromCivil(c.date.year, c.date.month, c.date.day), c.daysSince1970);
  EXPECT_EQ(CivilFromDays(c.daysSince1970), c.date);
}

INSTANTIATE_TEST_SUITE_P(Cases, DaysFromCivilTest,
                         ::testing::Values(CivilCase{"UnixEpoch", {1970, 1, 1}, 0},
                                           CivilCase{"DayBefore", {1969, 12, 31}, -1},
                                           CivilCase{"DeviceEpoch", {1994, 1, 1}, 8766},
                                           CivilCase{"DayBeforeDeviceEpoch", {1993, 12, 31}, 8765},
                                           CivilCase{"LeapDay2000", {2000, 2, 29}, 11016},
                                           CivilCase{"AfterLeapDay2000", {2000, 3, 1}, 11017},
                                           CivilCase{"Year1600", {1600, 1, 1}, -135140}),
                         [](const auto& info) { return info.param.name; });

// 1900 is divisible by 100 but not by 400 and so has no leap day, while 2000 has one.
TEST(DaysInMonth, FollowsTheCenturyRuleOfLeapYears) {
  EXPECT_EQ(DaysInMonth(1900, 2), 28);
  EXPECT_EQ(DaysInMonth(2000, 2), 29);
  EXPECT_EQ(DaysInMonth(2024, 2), 29);
  EXPECT_EQ(DaysInMonth(2023, 2), 28);
  EXPECT_EQ(DaysInMonth(2024, 4), 30);
  EXPECT_EQ(DaysInMonth(2024, 12), 31);
}

// Every day from 1600 to 2400, and every month's length, against a plain month-by-month count
// with the Gregorian leap rule.
TEST(Calendar, WalksDayByDay) {
  const int monthLengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  CivilDate expected{1600, 1, 1};
  // The last day tested is 2400-12-31; the step after it sets the year to 2401 and ends the loop.
  for (std::int64_t dayNumber = 0; expected.year <= 2400; ++dayNumber) {
    const std::int64_t days = DaysFromCivil(expected.year, expected.month, expected.day);
    // ASSERT ends the walk at the first wrong day; with EXPECT one error could be reported for
    // nearly 300,000 days.
    ASSERT_EQ(DateOfDayNumber(dayNumber), expected) << "day number " << dayNumber;
    ASSERT_EQ(CivilFromDays(days), expected);
    ASSERT_EQ(days - DaysFromCivil(1600, 1, 1), dayNumber);

    const bool leap =
        expected.year % 4 == 0 && (expected.year % 100 != 0 || expected.year % 400 == 0);
    const int length = expected.month == 2 && leap ? 29 : monthLengths[expected.month - 1];
    ASSERT_EQ(DaysInMonth(expected.year, expected.month), length);
    // The carry runs from day to month to year: after December 31 the day becomes 32 and the month
    // 13, and both go back to 1 as the year rises.
    if (++expected.day > length) {
      expected.day = 1;
      if (++expected.month > 12) {
        expected.month = 1;
        ++expected.year;
      }
    }
  }
}

}  // namespace
}  // namespace yaro
