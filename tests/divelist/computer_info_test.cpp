/*
 * Sets single bytes in an otherwise zero memory image and compares the texts that ComputerInfo
 * builds from them for display. The number of dives and the transfer time do not come from the
 * image but are passed as arguments, so tests that ignore them pass 0 and an empty time. ModelName
 * is also called directly to check its table of codes.
 */
#include "divelist/computer_info.h"

#include <gtest/gtest.h>

#include "support/state_builder.h"

namespace yaro {
namespace {

struct ModelCase {
  std::uint8_t code;
  const char* name;
};

TEST(ModelName, NamesEveryKnownCode) {
  const ModelCase cases[] = {
      {28, "Aladin Air"},          {29, "Spiro Monitor 2+"}, {30, "Aladin Sport"},
      {31, "Aladin Pro"},          {52, "Aladin Air X"},     {61, "Spiro Monitor 2+"},
      {63, "Aladin Pro"},          {64, "Mares Genius"},     {68, "Aladin Air X"},
      {72, "Spiro Monitor 3 Air"}, {179, "Mares Guardian"},  {244, "Aladin Air X Nitrox"},
      {255, "Aladin Pro Nitrox"}};
  for (const ModelCase& c : cases) {
    EXPECT_EQ(ModelName(c.code), c.name) << int{c.code};
  }
  EXPECT_EQ(ModelName(0), "");
}

TEST(ComputerInfo, AnUnknownModelIsNamedByItsCode) {
  MemoryImage image{};
  image[kModelByte] = 0;
  EXPECT_EQ(GermanText(ComputerInfo(image, 0, {}).model), "Unbekanntes Modell (Code 0)");
}

struct BatteryCase {
  std::uint8_t value;
  const char* shown;
};

TEST(ComputerInfo, BatteryPercentage) {
  // Neither simple formula passes all five values: truncating 2 * 100 / 256 gives 0 instead of 1,
  // and rounding 255 * 100 / 256 = 99.6 gives 100 instead of 99.
  for (const BatteryCase& c : {BatteryCase{0, "0%"}, BatteryCase{1, "0%"}, BatteryCase{2, "1%"},
                               BatteryCase{129, "50%"}, BatteryCase{255, "99%"}}) {
    MemoryImage image{};
    image[kBatteryByte] = c.value;
    EXPECT_EQ(ComputerInfo(image, 0, {}).battery, c.shown) << int{c.value};
  }
}

TEST(ComputerInfo, SerialNumberInTheOrderOfTheLogbookHeader) {
  MemoryImage image{};
  image[2033] = 0x12;
  image[2034] = 0x34;
  image[2035] = 0x56;
  // The byte at the highest address is shown first, so memory order would fail here.
  EXPECT_EQ(ComputerInfo(image, 0, {}).serialNumber, "56 34 12");
}

TEST(ComputerInfo, CountersAndSerialNumber) {
  MemoryImage image{};
  image[2033] = 0x01;
  image[2034] = 0xAB;
  image[2035] = 0x05;
  image[kTotalDivesHigh] = 0x01;
  image[kTotalDivesLow] = 0x02;
  image[kProfileCounterByte] = 17;
  const ComputerInfoTexts texts = ComputerInfo(image, 9, {});
  EXPECT_EQ(texts.serialNumber, "05 AB 01");
  // High byte 1 and low byte 2 give 1 * 256 + 2 = 258.
  EXPECT_EQ(texts.totalDives, "258");
  EXPECT_EQ(texts.profiles, "17");
  EXPECT_EQ(texts.diveCount, "9");
}

struct ClockCase {
  const char* name;
  std::uint32_t clock;
  const char* shown;
};

class ComputerClockTest : public ::testing::TestWithParam<ClockCase> {};

// The clock counts half seconds from the start of 1994: a day is 2 * 86400 = 172800, and 119 is
// 59.5 seconds, still minute 0. The largest value has the top bit set, so a signed 32-bit count
// would turn negative.
TEST_P(ComputerClockTest, ShowsTheDeviceClockCutToTheMinute) {
  MemoryImage image{};
  testing::SetDeviceClock(image, GetParam().clock);
  EXPECT_EQ(ComputerInfo(image, 0, {}).computerDate, GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ComputerClockTest,
    ::testing::Values(ClockCase{"Start", 0, "01.01.1994  00:00"},
                      ClockCase{"OneDay", 172800, "02.01.1994  00:00"},
                      ClockCase{"FiftyNineAndAHalfSeconds", 119, "01.01.1994  00:00"},
                      ClockCase{"OneMinute", 120, "01.01.1994  00:01"},
                      ClockCase{"Beyond2pow31", 0xFFFFFFFFu, "19.01.2062  03:14"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ComputerInfo, TransferTimeWithoutSeconds) {
  // The day of the month is the fourth value, 5, not the third.
  const LocalDateTime transferTime{1998, 3, 4, 5, 9, 7, 45, 500};
  EXPECT_EQ(ComputerInfo(MemoryImage{}, 0, transferTime).systemDate, "05.03.1998  09:07");
}

}  // namespace
}  // namespace yaro
