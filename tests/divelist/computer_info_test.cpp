#include "divelist/computer_info.h"

#include <gtest/gtest.h>

#include "image_builder.h"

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
  SharedState state;
  state.ImageBuffer[kModelByte] = 0;
  EXPECT_EQ(ComputerInfo(state).model, "Unbekanntes Modell (Code 0)");
}

struct BatteryCase {
  std::uint8_t value;
  const char* shown;
};

TEST(ComputerInfo, BatteryPercentage) {
  for (const BatteryCase& c : {BatteryCase{0, "0%"}, BatteryCase{1, "0%"}, BatteryCase{2, "1%"},
                               BatteryCase{129, "50%"}, BatteryCase{255, "99%"}}) {
    SharedState state;
    state.ImageBuffer[kBatteryByte] = c.value;
    EXPECT_EQ(ComputerInfo(state).battery, c.shown) << int{c.value};
  }
}

TEST(ComputerInfo, SerialNumberInTheOrderOfTheLogbookHeader) {
  SharedState state;
  state.ImageBuffer[2033] = 0x12;
  state.ImageBuffer[2034] = 0x34;
  state.ImageBuffer[2035] = 0x56;
  EXPECT_EQ(ComputerInfo(state).serialNumber, "56 34 12");
}

TEST(ComputerInfo, CountersAndSerialNumber) {
  SharedState state;
  state.ImageBuffer[2033] = 0x01;
  state.ImageBuffer[2034] = 0xAB;
  state.ImageBuffer[2035] = 0x05;
  state.ImageBuffer[kTotalDivesHigh] = 0x01;
  state.ImageBuffer[kTotalDivesLow] = 0x02;
  state.ImageBuffer[kProfileCounterByte] = 17;
  state.DiveCount = 9;
  const ComputerInfoTexts texts = ComputerInfo(state);
  EXPECT_EQ(texts.serialNumber, "05 AB 01");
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

TEST_P(ComputerClockTest, ShowsTheDeviceClockCutToTheMinute) {
  SharedState state;
  tools::SetDeviceClock(state.ImageBuffer, GetParam().clock);
  EXPECT_EQ(ComputerInfo(state).computerDate, GetParam().shown);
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
  SharedState state;
  state.TransferTime = {1998, 3, 4, 5, 9, 7, 45, 500};
  EXPECT_EQ(ComputerInfo(state).systemDate, "05.03.1998  09:07");
}

}  // namespace
}  // namespace yaro
