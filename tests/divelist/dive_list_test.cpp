/*
 * Checks the text lines of the dive list, from logbook bytes to the finished list. Most tests fill
 * a logbook with SetDives, then decode and format one dive through LineOf, so they cover decoder
 * and formatter together. One test hands FormatDiveLine a Dive filled by hand, which tells a
 * formatting error from a decoding error. The last tests decode the whole state and check the
 * order of the lines and the closing separator. Blanks in the expected strings are part of the
 * column layout and count in the comparison.
 */
#include "divelist/dive_list.h"

#include <gtest/gtest.h>

#include "decoding/calendar.h"
#include "decoding/entry_decoders.h"
#include "device_time.h"
#include "support/decoded_state.h"
#include "support/dive_builder.h"
#include "support/state_builder.h"

namespace yaro {
namespace {

using testing::SetDives;

using testing::DiveEntry;

// Half a minute into the given minute, so that the decoded start minute is clear of its edges.
std::uint32_t StampAt(int year, int month, int day, int hour, int minute) {
  // Stamps count half seconds, so the seconds are doubled: one minute is 120.
  return static_cast<std::uint32_t>(2 *
                                    tools::SecondsSince1994(year, month, day, hour, minute, 30));
}

// The line of dive n as the list shows it: decoded from the logbook, then formatted.
std::string LineOf(const UnpackedLogbook& state, int n, const std::string& decimalSeparator) {
  // With these two zeros the dates come out exactly as they were stamped.
  return FormatDiveLine(DecodeDive(state, 0, 0, n), decimalSeparator);
}

TEST(FormatDiveLine, BuildsTheWholeLine) {
  UnpackedLogbook state;
  // The values of an entry are dive time in minutes, depth in centimetres, surface interval in
  // minutes and stamp. Only dive 5 matters here; the others fix its number and give the two
  // profiles their dives.
  SetDives(state, {{}, {}, {}, {}, {45, 560, 90, StampAt(1998, 7, 12, 14, 35)}, {}});
  testing::SetProfiles(state, {1, 41}, 81);  // dives 5 and 6
  EXPECT_EQ(LineOf(state, 5, ","), "05* 12.07.1998  14:35  05,60m   45min  01:30");
}

TEST(FormatDiveLine, TakesTheDecodedValues) {
  Dive dive;
  dive.number = 5;
  // Day numbers have their own origin, so the days since 1994 are added to the number of 1 January
  // 1994.
  dive.dayNumber = DaysFromCivil(1998, 7, 12) - DaysFromCivil(1994, 1, 1) + kDayNumber19940101;
  dive.startMinute = 14 * 60 + 35;
  dive.depthCentimetres = 560;
  dive.diveTimeMinutes = 45;
  dive.surfaceIntervalMinutes = 90;
  // An empty profile is enough for the star, since the line shows only whether there is one.
  dive.profile = DiveProfile{};
  EXPECT_EQ(FormatDiveLine(dive, ","), "05* 12.07.1998  14:35  05,60m   45min  01:30");
  dive.profile.reset();
  dive.surfaceIntervalMinutes.reset();
  // Without an interval the two blanks that separate the columns stay at the end of the line.
  EXPECT_EQ(FormatDiveLine(dive, ","), "05  12.07.1998  14:35  05,60m   45min  ");
}

struct LineCase {
  const char* name;
  DiveEntry dive;
  std::string decimalSeparator;
  std::string expected;
};

class FormatDiveLineTest : public ::testing::TestWithParam<LineCase> {};

// Dive 1 of one dive without profile, begun 1998-03-01 09:07.
TEST_P(FormatDiveLineTest, FormatsTheFields) {
  UnpackedLogbook state;
  DiveEntry dive = GetParam().dive;
  // The cases leave the stamp out, and this one replaces it so that all expected lines share the
  // same date and time.
  dive.stamp = StampAt(1998, 3, 1, 9, 7);
  SetDives(state, {dive});
  EXPECT_EQ(LineOf(state, 1, GetParam().decimalSeparator), GetParam().expected);
}

// The depth cases show that the given separator is used only when there are odd centimetres: with
// a point, 1230 becomes 12.30 but 1200 stays 12,00. Intervals below ten minutes end in #, so 9
// gives 00:09# and 10 gives 00:10. Fields wider than their padding grow instead of being cut, as
// 100,00m and 100:00 do.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatDiveLineTest,
    ::testing::Values(
        LineCase{"NoIntervalEndsInTwoSpaces",
                 {45, 1234, -1},
                 ",",
                 "01  01.03.1998  09:07  12,34m   45min  "},
        LineCase{"Depth999", {45, 999, -1}, ",", "01  01.03.1998  09:07  09,99m   45min  "},
        LineCase{"Depth1000", {45, 1000, -1}, ",", "01  01.03.1998  09:07  10,00m   45min  "},
        LineCase{"Depth0", {45, 0, -1}, ",", "01  01.03.1998  09:07  00,00m   45min  "},
        LineCase{"Depth10000", {45, 10000, -1}, ",", "01  01.03.1998  09:07  100,00m   45min  "},
        LineCase{"Depth5", {45, 5, -1}, ",", "01  01.03.1998  09:07  00,05m   45min  "},
        LineCase{"Depth1230Point", {45, 1230, -1}, ".", "01  01.03.1998  09:07  12.30m   45min  "},
        LineCase{"Depth1200PointKeepsComma",
                 {45, 1200, -1},
                 ".",
                 "01  01.03.1998  09:07  12,00m   45min  "},
        LineCase{"DiveTime5", {5, 1000, -1}, ",", "01  01.03.1998  09:07  10,00m    5min  "},
        LineCase{"DiveTime10", {10, 1000, -1}, ",", "01  01.03.1998  09:07  10,00m   10min  "},
        LineCase{"DiveTime99", {99, 1000, -1}, ",", "01  01.03.1998  09:07  10,00m   99min  "},
        LineCase{"DiveTime100", {100, 1000, -1}, ",", "01  01.03.1998  09:07  10,00m  100min  "},
        LineCase{"DiveTime123", {123, 1000, -1}, ",", "01  01.03.1998  09:07  10,00m  123min  "},
        LineCase{"Interval0", {45, 1000, 0}, ",", "01  01.03.1998  09:07  10,00m   45min  00:00#"},
        LineCase{"Interval7", {45, 1000, 7}, ",", "01  01.03.1998  09:07  10,00m   45min  00:07#"},
        LineCase{"Interval9", {45, 1000, 9}, ",", "01  01.03.1998  09:07  10,00m   45min  00:09#"},
        LineCase{"Interval10", {45, 1000, 10}, ",", "01  01.03.1998  09:07  10,00m   45min  00:10"},
        LineCase{"Interval59", {45, 1000, 59}, ",", "01  01.03.1998  09:07  10,00m   45min  00:59"},
        LineCase{"Interval60", {45, 1000, 60}, ",", "01  01.03.1998  09:07  10,00m   45min  01:00"},
        LineCase{
            "Interval605", {45, 1000, 605}, ",", "01  01.03.1998  09:07  10,00m   45min  10:05"},
        LineCase{"Interval6000",
                 {45, 1000, 6000},
                 ",",
                 "01  01.03.1998  09:07  10,00m   45min  100:00"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FormatDiveLine, NumberFieldMarksDivesWithProfiles) {
  UnpackedLogbook state;
  SetDives(state, {{}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}});
  // Profiles belong to the newest dives: with 12 dives and 6 profiles, profile 1 goes to dive 12 -
  // 6 + 1 = 7.
  testing::SetProfiles(state, {1, 31, 61, 91, 121, 151}, 181);  // dives 7 to 12
  EXPECT_EQ(LineOf(state, 7, ",").substr(0, 4), "07* ");
  EXPECT_EQ(LineOf(state, 6, ",").substr(0, 4), "06  ");
  // The start positions stay in place, so this shows that the count alone decides about the star.
  state.profileCount = 0;
  EXPECT_EQ(LineOf(state, 12, ",").substr(0, 4), "12  ");
}

TEST(FormatDiveLine, LastMinuteOfTheDay) {
  UnpackedLogbook state;
  SetDives(state, {{45, 1000, -1, StampAt(2001, 12, 31, 23, 59)}});
  // Column 4 follows the number field; the date, two blanks and the time take 10 + 2 + 5 = 17
  // characters.
  EXPECT_EQ(LineOf(state, 1, ",").substr(4, 17), "31.12.2001  23:59");
}

TEST(DiveListLines, ListsNewestFirstAndEndsWithTheSeparator) {
  UnpackedLogbook state;
  SetDives(state, {{}, {}, {}});
  const std::vector<std::string> lines = DiveListLines(testing::DecodedState(state), ",");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines.back(), kSeparatorLine) << "the separator closes the list, after dive 1";
  EXPECT_EQ(lines[0].substr(0, 3), "03 ");
  EXPECT_EQ(lines[2].substr(0, 3), "01 ");
  EXPECT_EQ(lines[3], "---------------------------------------------");
  // The first argument counts the separator too: index 0 of 4 lines is dive 4 - 1 - 0 = 3, and the
  // separator comes out as dive 0, which MergeDive refuses.
  EXPECT_EQ(DiveOfListIndex(4, 0), 3);
  EXPECT_EQ(DiveOfListIndex(4, 3), 0);
}

TEST(DiveListLines, NoDivesGiveTheSeparatorAlone) {
  UnpackedLogbook state;
  EXPECT_EQ(DiveListLines(testing::DecodedState(state), ","),
            std::vector<std::string>{kSeparatorLine});
}

}  // namespace
}  // namespace yaro
