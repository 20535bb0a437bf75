#include "divelist/profile_caption.h"

#include <gtest/gtest.h>

#include "decoding/calendar.h"

namespace yaro {
namespace {

struct CaptionCase {
  const char* name;
  int number;
  int year, month, day;
  int startMinute;
  std::string caption;
};

class ProfileCaptionTest : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(ProfileCaptionTest, NamesTheDiveAsItsLineDoes) {
  const CaptionCase& c = GetParam();
  Dive dive;
  dive.number = c.number;
  dive.dayNumber =
      DaysFromCivil(c.year, c.month, c.day) - DaysFromCivil(1994, 1, 1) + kDayNumber19940101;
  dive.startMinute = c.startMinute;
  EXPECT_EQ(ProfileCaption(dive), c.caption);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileCaptionTest,
    ::testing::Values(
        // The list pads the number to two digits; the caption names it as a word would.
        CaptionCase{"OneDigitNumber", 8, 2024, 9, 1, 12 * 60 + 20,
                    "Profil – Tauchgang 8, 01.09.2024 12:20"},
        CaptionCase{"TwoDigitNumber", 37, 1998, 12, 31, 9 * 60 + 5,
                    "Profil – Tauchgang 37, 31.12.1998 09:05"},
        // Some dives begun at midnight carry minute 1440, and the list shows it so.
        CaptionCase{"MinuteOfMidnight", 2, 2000, 2, 29, 1440,
                    "Profil – Tauchgang 2, 29.02.2000 24:00"}),
    [](const auto& info) { return std::string(info.param.name); });

// What a screen reader says of the profile: the list's depth and time, the number of points and
// when the diver was deepest (the first of equal deepest points).
struct DescriptionCase {
  const char* name;
  int depthCentimetres;
  int diveTimeMinutes;
  std::vector<ProfilePoint> points;
  std::string separator;
  std::string description;
};

class ProfileDescriptionTest : public ::testing::TestWithParam<DescriptionCase> {};

TEST_P(ProfileDescriptionTest, SaysTheProfileInWords) {
  const DescriptionCase& c = GetParam();
  Dive dive;
  dive.number = 7;
  dive.dayNumber = DaysFromCivil(2024, 9, 1) - DaysFromCivil(1994, 1, 1) + kDayNumber19940101;
  dive.startMinute = 11 * 60 + 40;
  dive.depthCentimetres = c.depthCentimetres;
  dive.diveTimeMinutes = c.diveTimeMinutes;
  EXPECT_EQ(GermanText(ProfileDescriptionText(dive, c.points, c.separator)), c.description);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileDescriptionTest,
    ::testing::Values(
        DescriptionCase{"DeepestInTheMiddle",
                        1760,
                        36,
                        {{0, 0}, {740, 112}, {760, 100}, {2160, 0}},
                        ",",
                        "Tauchgang 7, 01.09.2024 11:40: größte Tiefe 17,60 m, Tauchzeit 36 min, 4 "
                        "Profilpunkte, am tiefsten nach 12:20 min."},
        DescriptionCase{"TheFirstOfEqualDeepestPoints",
                        905,
                        9,
                        {{20, 58}, {40, 58}},
                        ".",
                        "Tauchgang 7, 01.09.2024 11:40: größte Tiefe 9.05 m, Tauchzeit 9 min, 2 "
                        "Profilpunkte, am tiefsten nach 0:20 min."},
        DescriptionCase{
            "NoPoints",
            300,
            5,
            {},
            ",",
            "Tauchgang 7, 01.09.2024 11:40: größte Tiefe 3,00 m, Tauchzeit 5 min, keine "
            "Profilpunkte."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace yaro
