/*
 * These tests cover the functions that turn decoded values into the texts and groups of a UDDF
 * file. The texts are compared literally, mostly in tables of named cases, and the values go in as
 * integers: hundredths, day numbers and minutes. RepetitionGroups is checked by the dive numbers
 * in each group it returns.
 */
#include "export/uddf_values.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "decoding/calendar.h"

namespace yaro {
namespace {

// Counts the days from 1 January 1994, whose day number is known, so the zero point of
// DaysFromCivil cancels out. 2 January 1994 gives kDayNumber19940101 + 1.
std::int64_t DayNumberOf(int year, int month, int day) {
  return kDayNumber19940101 + DaysFromCivil(year, month, day) - DaysFromCivil(1994, 1, 1);
}

struct NumberCase {
  const char* name;
  // Centimetres for the metres cases, hundredths of a degree Celsius for the kelvin cases.
  int value;
  const char* text;
};

class MetresTextTest : public ::testing::TestWithParam<NumberCase> {};

// Zeros are dropped only at the end: 1850 becomes 18.5 and 1800 loses its point too, but 1805
// keeps the zero in 18.05.
TEST_P(MetresTextTest, WritesCentimetresAsMetresWithoutNeedlessZeros) {
  EXPECT_EQ(MetresText(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Cases, MetresTextTest,
                         ::testing::Values(NumberCase{"Tenths", 1850, "18.5"},
                                           NumberCase{"Whole", 1800, "18"},
                                           NumberCase{"Hundredths", 1805, "18.05"},
                                           NumberCase{"BelowOneMetre", 5, "0.05"},
                                           NumberCase{"Zero", 0, "0"}),
                         [](const auto& info) { return std::string(info.param.name); });

class KelvinTextTest : public ::testing::TestWithParam<NumberCase> {};

// The sum is exact in hundredths: 2685 + 27315 = 30000 gives 300, and -150 + 27315 = 27165 gives
// 271.65.
TEST_P(KelvinTextTest, AddsTheZeroOfTheCelsiusScaleExactly) {
  EXPECT_EQ(KelvinText(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Cases, KelvinTextTest,
                         ::testing::Values(NumberCase{"TwentyDegrees", 2000, "293.15"},
                                           NumberCase{"Freezing", 0, "273.15"},
                                           // 26.85 + 273.15 in doubles is 299.99999999999994.
                                           NumberCase{"AWholeKelvin", 2685, "300"},
                                           NumberCase{"BelowFreezing", -150, "271.65"},
                                           NumberCase{"OneTenth", 1695, "290.1"}),
                         [](const auto& info) { return std::string(info.param.name); });

// In whole numbers -5 / 100 is 0, which has no sign, so the minus must be carried separately.
TEST(HundredthsText, KeepsTheSignOfValuesBelowOne) {
  EXPECT_EQ(HundredthsText(-5), "-0.05");
  EXPECT_EQ(HundredthsText(-150), "-1.5");
}

struct StartCase {
  const char* name;
  int year;
  int month;
  int day;
  // Minutes since midnight; 1440 is allowed and means midnight at the end of the day.
  int startMinute;
  const char* text;
};

class DiveStartTextTest : public ::testing::TestWithParam<StartCase> {};

TEST_P(DiveStartTextTest, IsTheLocalTimeWithoutAZone) {
  const StartCase& c = GetParam();
  EXPECT_EQ(DiveStartText(DayNumberOf(c.year, c.month, c.day), c.startMinute), c.text);
}

// Minute 1440 has to move the date and not give hour 24. The cases carry it over a plain day, a
// year's end and into 29 February of the leap year 2000.
INSTANTIATE_TEST_SUITE_P(
    Cases, DiveStartTextTest,
    ::testing::Values(
        StartCase{"Afternoon", 2000, 6, 15, 14 * 60 + 31, "2000-06-15T14:31:00"},
        StartCase{"Minute0", 2000, 6, 15, 0, "2000-06-15T00:00:00"},
        StartCase{"Minute1439", 2000, 6, 15, 1439, "2000-06-15T23:59:00"},
        StartCase{"Minute1440IsTheNextDay", 2000, 6, 15, 1440, "2000-06-16T00:00:00"},
        StartCase{"Minute1440OnNewYearsEve", 1999, 12, 31, 1440, "2000-01-01T00:00:00"},
        StartCase{"Minute1440BeforeALeapDay", 2000, 2, 28, 1440, "2000-02-29T00:00:00"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DateTimeText, PadsEveryField) {
  // The third and the last number do not appear in the text; the day is the fourth.
  EXPECT_EQ(DateTimeText({2026, 12, 0, 22, 10, 15, 7, 0}), "2026-12-22T10:15:07");
  EXPECT_EQ(DateTimeText({2024, 1, 0, 2, 3, 4, 5, 0}), "2024-01-02T03:04:05");
}

TEST(SerialNumberText, IsSixUppercaseDigitsInTheGivenOrder) {
  // Each byte gives two digits, so 0x03 keeps its leading zero.
  EXPECT_EQ(SerialNumberText({0x03, 0x47, 0x21}), "034721");
  EXPECT_EQ(SerialNumberText({0xAB, 0x0C, 0xF0}), "AB0CF0");
}

struct GroupCase {
  const char* name;
  std::vector<int> intervals;            // minutes before each dive, oldest first; -1 for none
  std::vector<std::vector<int>> groups;  // the numbers of the dives in each group
};

class RepetitionGroupsTest : public ::testing::TestWithParam<GroupCase> {};

// Numbers the dives from 1 in the order given and compares which numbers end up together. A dive
// without an interval opens a group, and so does the first dive whatever its interval.
TEST_P(RepetitionGroupsTest, StartANewGroupAtEachDiveWithoutInterval) {
  std::vector<Dive> dives;
  for (int interval : GetParam().intervals) {
    Dive dive;
    dive.number = static_cast<int>(dives.size()) + 1;
    // Only a negative number leaves the interval unset; 0 is a real interval and keeps the dive in
    // its group.
    if (interval >= 0) {
      dive.surfaceIntervalMinutes = interval;
    }
    dives.push_back(dive);
  }
  std::vector<std::vector<int>> groups;
  // The groups are spans over dives, so the vector must stay alive and unchanged while they are
  // read.
  for (const std::span<const Dive> group : RepetitionGroups(dives)) {
    groups.emplace_back();
    for (const Dive& dive : group) {
      groups.back().push_back(dive.number);
    }
  }
  EXPECT_EQ(groups, GetParam().groups);
}

// In {-1, 60, -1, 30, 45} dives 1 and 3 have no interval, which gives {1, 2} and {3, 4, 5}. No
// dives give no group at all, not an empty one.
INSTANTIATE_TEST_SUITE_P(
    Cases, RepetitionGroupsTest,
    ::testing::Values(GroupCase{"NoDives", {}, {}}, GroupCase{"OneDive", {-1}, {{1}}},
                      GroupCase{"TheFirstDiveStartsAGroupEvenWithAnInterval", {60, 30}, {{1, 2}}},
                      GroupCase{"SplitAtTheThirdDive", {-1, 60, -1, 30, 45}, {{1, 2}, {3, 4, 5}}},
                      GroupCase{"EveryDiveAlone", {-1, -1, -1}, {{1}, {2}, {3}}},
                      GroupCase{"AZeroIntervalIsAnInterval", {-1, 0}, {{1, 2}}},
                      GroupCase{"TheLastDiveAlone", {-1, 60, -1}, {{1, 2}, {3}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace yaro
