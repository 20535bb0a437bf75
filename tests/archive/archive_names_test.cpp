// The archive's file names: the transfer time to the second, a number for a second download in
// the same second, and which failed images give way to newer ones.
#include "archive/archive_names.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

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
        NameCase{"ALeapDay", Time(2028, 2, 29, 23, 59, 59), 1, "2028-02-29_23-59-59"},
        NameCase{"TheMillisecondsAreLeftOut",
                 [] {
                   LocalDateTime t = Time(2026, 7, 4, 9, 8, 7);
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
                                           std::pair{"TemporaryFile", ".yaro-Ab3dEf"},
                                           std::pair{"NoFieldInItsRange", "2000-99-99_99-99-99"},
                                           std::pair{"ThirtiethOfFebruary", "2027-02-30_10-00-00"},
                                           std::pair{"LeapDayOfACommonYear", "2100-02-29_10-00-00"},
                                           std::pair{"DayZero", "2026-12-00_10-00-00"},
                                           std::pair{"Hour24", "2026-12-25_24-00-00"},
                                           std::pair{"Second60", "2026-12-25_23-59-60"}),
                         [](const auto& info) { return std::string(info.param.first); });

using std::chrono::hours;

const std::filesystem::file_time_type kNoon{hours(500000)};

// Files all written at one moment, as a quick run of failures can leave them.
std::vector<FailedFolderFile> WrittenAtOnce(const std::vector<std::string>& names) {
  std::vector<FailedFolderFile> files;
  for (const std::string& name : names) {
    files.push_back({name, kNoon});
  }
  return files;
}

// 25 failed images written at one moment, some in one second, listed in no order: the five with
// the oldest names go, "…_10" counting after "…_2" though it sorts before it as text; what is not
// ours stays.
TEST(FailedImagesToRemove, OfImagesWrittenAtOnceNamesTheOldestNamesBeyondTheKept) {
  std::vector<std::string> names = {"notes.txt", ".yaro-Xy12ab", "2026-01-01_00-00-00.txt"};
  for (int number = 1; number <= 12; ++number) {
    names.push_back(DownloadName(Time(2026, 5, 1, 10, 0, 0), number) + ".bin");
  }
  for (int day = 13; day >= 1; --day) {
    names.push_back(DownloadName(Time(2026, 6, day, 8, 30, 0), 1) + ".bin");
  }
  const std::vector<std::string> removed =
      FailedImagesToRemove(WrittenAtOnce(names), "2026-06-13_08-30-00.bin", 20);
  EXPECT_EQ(removed,
            (std::vector<std::string>{"2026-05-01_10-00-00.bin", "2026-05-01_10-00-00_2.bin",
                                      "2026-05-01_10-00-00_3.bin", "2026-05-01_10-00-00_4.bin",
                                      "2026-05-01_10-00-00_5.bin"}));
}

// A PC clock that was ahead named 20 images in the future, each written an hour before the next,
// and one that is behind names the new one: the new one stays, and of the others the one written
// first goes, whatever its name says.
TEST(FailedImagesToRemove, GoesByWhenTheImagesWereWrittenAndNeverNamesTheNewOne) {
  std::vector<FailedFolderFile> files;
  for (int i = 0; i < 20; ++i) {
    // the last named, 2099-01-20, written first
    files.push_back({DownloadName(Time(2099, 1, 20 - i, 0, 0, 0), 1) + ".bin", kNoon + hours(i)});
  }
  files.push_back({"2026-06-01_08-30-00.bin", kNoon + hours(20)});
  EXPECT_EQ(FailedImagesToRemove(files, "2026-06-01_08-30-00.bin", 20),
            std::vector<std::string>{"2099-01-20_00-00-00.bin"});
  files.back().written = kNoon - hours(1);  // a clock gone back: the new file looks oldest
  EXPECT_EQ(FailedImagesToRemove(files, "2026-06-01_08-30-00.bin", 20),
            std::vector<std::string>{"2099-01-20_00-00-00.bin"});
}

TEST(FailedImagesToRemove, NamesNoneWhileThereAreNoMoreThanKept) {
  std::vector<std::string> names;
  for (int day = 1; day <= 20; ++day) {
    names.push_back(DownloadName(Time(2026, 6, day, 8, 30, 0), 1) + ".bin");
  }
  names.push_back("readme.bin");
  EXPECT_EQ(FailedImagesToRemove(WrittenAtOnce(names), "2026-06-20_08-30-00.bin", 20),
            std::vector<std::string>{});
}

}  // namespace
}  // namespace yaro
