// The archive's file names: the transfer time to the second, a number for a second download in
// the same second, and which failed images give way to newer ones.
#include "archive/archive_names.h"

#include <gtest/gtest.h>

namespace yaro {
namespace {

// Takes plain int literals and leaves the milliseconds unset, since the names do not carry them.
LocalDateTime Time(int year, int month, int day, int hour, int minute, int second) {
  LocalDateTime time;
  time.year = static_cast<std::uint16_t>(year);
  time.month = static_cast<std::uint16_t>(month);
  time.day = static_cast<std::uint16_t>(day);
  time.hour = static_cast<std::uint16_t>(hour);
  time.minute = static_cast<std::uint16_t>(minute);
  time.second = static_cast<std::uint16_t>(second);
  return time;
}

// One download name, checked in both directions. The name field becomes part of the test's name,
// so it must be unique and hold only letters and digits.
struct NameCase {
  const char* name;
  LocalDateTime time;
  int number;
  const char* text;
};

class DownloadNameTest : public ::testing::TestWithParam<NameCase> {};

// Writes the name, reads it, and writes what was read once more. The texts are compared rather
// than the times, because a time with milliseconds cannot come back whole from its name.
TEST_P(DownloadNameTest, IsWrittenAndReadBack) {
  const NameCase& c = GetParam();
  EXPECT_EQ(DownloadName(c.time, c.number), c.text);
  const auto parsed = ReadDownloadName(c.text);
  // Ends the test here on a failure, before the empty optional would be dereferenced.
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(DownloadName(parsed->transferTime, parsed->number), c.text);
  EXPECT_EQ(parsed->number, c.number);
}

INSTANTIATE_TEST_SUITE_P(
    Names, DownloadNameTest,
    ::testing::Values(
        NameCase{"FirstOfItsSecond", Time(2026, 12, 25, 16, 1, 31), 1, "2026-12-25_16-01-31"},
        NameCase{"SecondInTheSameSecond", Time(2026, 12, 25, 16, 1, 31), 2,
                 "2026-12-25_16-01-31_2"},
        NameCase{"TenthInTheSameSecond", Time(2026, 12, 25, 16, 1, 31), 10,
                 "2026-12-25_16-01-31_10"},
        NameCase{"MidnightOnNewYear", Time(2030, 1, 1, 0, 0, 0), 1, "2030-01-01_00-00-00"},
        NameCase{"TheMillisecondsAreLeftOut",
                 [] {
                   LocalDateTime t = Time(2026, 7, 4, 9, 8, 7);
                   // Rounding to the nearest second would give 09-08-08; the expected 09-08-07
                   // shows that the fraction is cut off.
                   t.milliseconds = 999;
                   return t;
                 }(),
                 1, "2026-07-04_09-08-07"}),
    [](const auto& info) { return std::string(info.param.name); });

// The pair holds the case's name and the text that must be refused.
class ForeignNameTest : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(ForeignNameTest, IsNoDownloadName) {
  EXPECT_EQ(ReadDownloadName(GetParam().second), std::nullopt);
}

// The first download of a second has no number, so "_1" is refused, and "_02" as well: a download
// has just one spelling, and reading a name and writing it again gives the same text.
INSTANTIATE_TEST_SUITE_P(Names, ForeignNameTest,
                         ::testing::Values(std::pair{"Empty", ""},
                                           std::pair{"DateOnly", "2026-12-25"},
                                           std::pair{"BlankForUnderscore", "2026-12-25 16-01-31"},
                                           std::pair{"ColonsInTheTime", "2026-12-25_16:01:31"},
                                           std::pair{"ALetter", "2026-12-2X_16-01-31"},
                                           std::pair{"NumberOne", "2026-12-25_16-01-31_1"},
                                           std::pair{"LeadingZeroNumber", "2026-12-25_16-01-31_02"},
                                           std::pair{"UnderscoreAlone", "2026-12-25_16-01-31_"},
                                           std::pair{"SomethingBehind", "2026-12-25_16-01-31.bin"},
                                           std::pair{"TemporaryFile", ".yaro-Ab3dEf"}),
                         [](const auto& info) { return std::string(info.param.first); });

// 25 failed images, some in one second, listed in no order: the five oldest go, "…_10" counting
// after "…_2" though it sorts before it as text; what is not ours stays.
TEST(FailedImagesToRemove, NamesTheOldestBeyondTheNewestKept) {
  // The last of these carries a well-formed time older than all the images below, so it would be
  // the first to go if its extension were not looked at.
  std::vector<std::string> names = {"notes.txt", ".yaro-Xy12ab", "2026-01-01_00-00-00.txt"};
  for (int number = 1; number <= 12; ++number) {
    names.push_back(DownloadName(Time(2026, 5, 1, 10, 0, 0), number) + ".bin");
  }
  // All of these are later than the twelve of 1 May, so the cut after five falls among the
  // numbered names, where the order of the numbers matters.
  for (int day = 13; day >= 1; --day) {
    names.push_back(DownloadName(Time(2026, 6, day, 8, 30, 0), 1) + ".bin");
  }
  const std::vector<std::string> removed = FailedImagesToRemove(names, 20);
  // The vectors are compared in order, so the oldest must come first. Sorted as text, "_10", "_11"
  // and "_12" would follow the name without a number and be removed in place of "_3", "_4" and
  // "_5".
  EXPECT_EQ(removed,
            (std::vector<std::string>{"2026-05-01_10-00-00.bin", "2026-05-01_10-00-00_2.bin",
                                      "2026-05-01_10-00-00_3.bin", "2026-05-01_10-00-00_4.bin",
                                      "2026-05-01_10-00-00_5.bin"}));
}

// The limit itself: exactly 20 images with 20 to keep, so none is one too many.
TEST(FailedImagesToRemove, NamesNoneWhileThereAreNoMoreThanKept) {
  std::vector<std::string> names;
  for (int day = 1; day <= 20; ++day) {
    names.push_back(DownloadName(Time(2026, 6, day, 8, 30, 0), 1) + ".bin");
  }
  // Has the images' extension but no download name. Counted as an image it would make 21, and one
  // file would be named for removal.
  names.push_back("readme.bin");
  EXPECT_EQ(FailedImagesToRemove(names, 20), std::vector<std::string>{});
}

}  // namespace
}  // namespace yaro
