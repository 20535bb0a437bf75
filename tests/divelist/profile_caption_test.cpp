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

}  // namespace
}  // namespace yaro
