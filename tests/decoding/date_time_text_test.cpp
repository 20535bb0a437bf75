/*
 * Checks the reading of a date and time from text of one fixed shape, with the separator between
 * date and time chosen by the caller, and the writing of it back. Text that is no real moment, or
 * that has anything missing or left over, gives an empty optional and not an error. The moments
 * taken begin with the year 1601.
 */
#include "decoding/date_time_text.h"

#include <gtest/gtest.h>

#include <string>

namespace yaro {
namespace {

struct TextCase {
  const char* name;
  const char* text;
  char separator;
  bool taken;
};

class DateTimeOfTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(DateTimeOfTextTest, TakesRealMomentsOnly) {
  EXPECT_EQ(DateTimeOfText(GetParam().text, GetParam().separator).has_value(), GetParam().taken);
}

// The refused texts are mostly one step from a valid one, such as February 29 in 2023 against
// 2024, or second 60 against 59.
INSTANTIATE_TEST_SUITE_P(
    Cases, DateTimeOfTextTest,
    ::testing::Values(TextCase{"CommandLineShape", "2026-12-25 16:01:31", ' ', true},
                      TextCase{"UddfShape", "2026-12-25T16:01:31", 'T', true},
                      TextCase{"OtherSeparator", "2026-12-25T16:01:31", ' ', false},
                      TextCase{"LeapDay", "2024-02-29 00:00:00", ' ', true},
                      TextCase{"NoLeapDay", "2023-02-29 00:00:00", ' ', false},
                      TextCase{"ThirtyFirstOfApril", "2026-04-31 12:00:00", ' ', false},
                      TextCase{"MonthThirteen", "2026-13-01 12:00:00", ' ', false},
                      TextCase{"Hour24", "2026-12-25 24:00:00", ' ', false},
                      TextCase{"Second60", "2026-12-25 23:59:60", ' ', false},
                      TextCase{"FirstYearOfTheClock", "1601-01-01 00:00:00", ' ', true},
                      TextCase{"BeforeTheClock", "1600-12-31 23:59:59", ' ', false},
                      TextCase{"WithTimeZone", "2026-12-25T16:01:31Z", 'T', false},
                      TextCase{"Short", "2026-12-25 16:01", ' ', false},
                      TextCase{"Letters", "2026-1a-25 16:01:31", ' ', false}),
    [](const auto& info) { return std::string(info.param.name); });

// Days of the week count from Sunday as 0, so Friday is 5.
TEST(DateTimeOfText, GivesEveryFieldAndTheDayOfTheWeek) {
  const LocalDateTime time = *DateTimeOfText("2026-12-25 16:01:31", ' ');
  EXPECT_EQ(time.year, 2026);
  EXPECT_EQ(time.month, 12);
  EXPECT_EQ(time.day, 25);
  EXPECT_EQ(time.hour, 16);
  EXPECT_EQ(time.minute, 1);
  EXPECT_EQ(time.second, 31);
  EXPECT_EQ(time.dayOfWeek, 5) << "a Friday";
  EXPECT_EQ(DateTimeOfText("1970-01-04 00:00:00", ' ')->dayOfWeek, 0) << "a Sunday";
}

// The moment goes from text to fields and back twice, with a different separator on the way. The
// small numbers show that the leading zeros are kept, as in 03:04:05.
TEST(TextOfDateTime, IsReadBackAsTheSameMoment) {
  const LocalDateTime time = *DateTimeOfText("1999-01-02 03:04:05", ' ');
  EXPECT_EQ(TextOfDateTime(time, 'T'), "1999-01-02T03:04:05");
  const LocalDateTime again = *DateTimeOfText(TextOfDateTime(time, 'T'), 'T');
  EXPECT_EQ(TextOfDateTime(again, ' '), "1999-01-02 03:04:05");
}

}  // namespace
}  // namespace yaro
