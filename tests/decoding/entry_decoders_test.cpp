#include "decoding/entry_decoders.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

#include "support/state_builder.h"
#include "transfer/errors.h"

namespace yaro {
namespace {

std::vector<std::uint8_t> Bytes(const SharedState& state, std::size_t offset, std::size_t n) {
  return {state.ExportRecord.begin() + static_cast<long>(offset),
          state.ExportRecord.begin() + static_cast<long>(offset + n)};
}

// One entry (entry 1 of a one-dive state, no profiles) and the record bytes a decoder gives.
struct FieldCase {
  const char* name;
  LogbookEntry entry;
  std::uint8_t model;
  std::function<void(SharedState&)> decode;
  std::size_t offset;
  std::vector<std::uint8_t> expected;
};

class DecoderFieldTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(DecoderFieldTest, WritesTheField) {
  const FieldCase& c = GetParam();
  SharedState state;
  state.LogbookTable[1] = c.entry;
  state.DiveCount = 1;
  state.ImageBuffer[kModelByte] = c.model;
  c.decode(state);
  EXPECT_EQ(Bytes(state, c.offset, c.expected.size()), c.expected);
}

auto Time = [](SharedState& s) { DecodeDiveTime(s, 1); };
auto Depth = [](SharedState& s) { DecodeDepth(s, 1); };
auto Interval = [](SharedState& s) { DecodeSurfaceInterval(s, 1); };
auto Byte6 = [](SharedState& s) { DecodeByte6Value(s, 1); };
auto Byte11 = [](SharedState& s) { DecodeByte11Value(s, 1); };
auto Kind = [](SharedState& s) { DecodeEntryKind(s, 1); };
auto Flags = [](SharedState& s) { DecodeEntryFlags(s, 1); };
auto ProfileFlagsNoProfile = [](SharedState& s) { DecodeProfileFlags(s, 1, 0, 0); };

INSTANTIATE_TEST_SUITE_P(
    Cases, DecoderFieldTest,
    ::testing::Values(
        FieldCase{"DiveTime45", {0x00, 0x45}, 0, Time, 21, {0x2D, 0x00}},
        FieldCase{"DiveTime123", {0x04, 0x23}, 0, Time, 21, {0x7B, 0x00}},
        FieldCase{"DiveTimeDigitsNotTested", {0x00, 0x1A}, 0, Time, 21, {20, 0}},
        FieldCase{"Depth8000", {0, 0, 0x1F, 0x40}, 0, Depth, 19, {0xA1, 0x07}},
        FieldCase{"DepthMax", {0, 0, 0xFF, 0xFF}, 0, Depth, 19, {0x7F, 0x3E}},
        FieldCase{"Interval725", {0x02, 0, 0, 0, 0x12, 0x05}, 0, Interval, 11, {0xD5, 0x02}},
        FieldCase{"IntervalAbsent", {0x00, 0, 0, 0, 0x12, 0x05}, 0, Interval, 11, {0xFF, 0x7F}},
        FieldCase{"IntervalAbsentIgnoresBadDigits",
                  {0x00, 0, 0, 0, 0xAB, 0xCD},
                  0,
                  Interval,
                  11,
                  {0xFF, 0x7F}},
        FieldCase{"IntervalZero", {0x02}, 0, Interval, 11, {0x00, 0x00}},
        FieldCase{"Byte6Zero", {}, 0, Byte6, 25, {0xFF, 0x7F}},
        FieldCase{"Byte6ZeroIsAbsent", {}, 0, ProfileFlagsNoProfile, 42, {0x00, 0x01}},
        FieldCase{"Byte6Model28Exception", {0, 0, 0, 0, 0, 0, 59}, 28, Byte6, 25, {0x08, 0x20}},
        FieldCase{"Byte6Model28Beyond185", {0, 0, 0, 0, 0, 0, 186}, 28, Byte6, 25, {0xFF, 0x7F}},
        FieldCase{"Byte6Model28Beyond185NotAbsent",
                  {0, 0, 0, 0, 0, 0, 186},
                  28,
                  ProfileFlagsNoProfile,
                  42,
                  {28, 0x00}},
        FieldCase{"Byte6OtherModel", {0, 0, 0, 0, 0, 0, 200}, 0x44, Byte6, 25, {0x20, 0x4E}},
        FieldCase{"Byte11", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 80}, 0, Byte11, 23, {0xD0, 0x07}},
        FieldCase{"KindBit7", {0xC0}, 0, Kind, 10, {3}},
        FieldCase{"KindBit6", {0x40}, 0, Kind, 10, {2}},
        FieldCase{"KindNone", {0x00}, 0, Kind, 10, {1}},
        FieldCase{"EntryFlagsCopyByte0", {0xC6}, 0, Flags, 34, {0xC6, 0x00}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DecodeSurfaceInterval, RejectsADigitAboveNineNamingTheEntry) {
  SharedState state;
  state.LogbookTable[4] = {0x02, 0, 0, 0, 0x1A, 0x05};
  try {
    DecodeSurfaceInterval(state, 4);
    FAIL() << "no error";
  } catch (const DecodingError& error) {
    EXPECT_NE(std::string(error.what()).find("Logbuch-Eintrag 4"), std::string::npos);
    EXPECT_NE(std::string(error.what()).find("0x1A"), std::string::npos);
  }
}

TEST(EncodeDiveNumber, WritesTheRunningNumber) {
  SharedState state;
  EncodeDiveNumber(state, 300);
  EXPECT_EQ(Bytes(state, 36, 2), (std::vector<std::uint8_t>{0x2C, 0x01}));
}

TEST(Model28Table, FollowsTheDevicesRounding) {
  const std::vector<std::uint8_t> start = {0, 1, 3, 4, 6, 7, 8, 10, 11, 12, 14};
  for (std::size_t k = 0; k < start.size(); ++k) {
    EXPECT_EQ(Model28Table[k], start[k]) << k;
  }
  EXPECT_EQ(Model28Table[58], 80);
  EXPECT_EQ(Model28Table[59], 82);
  EXPECT_EQ(Model28Table[60], 83);
  EXPECT_EQ(Model28Table[182], 250);
  EXPECT_EQ(Model28Table[183], 252);
  EXPECT_EQ(Model28Table[184], 253);
  EXPECT_EQ(Model28Table[185], 254);
  for (int k = 186; k < 256; ++k) {
    EXPECT_EQ(Model28Table[static_cast<std::size_t>(k)], 0) << k;
  }
}

// A profile from position 1: marker, 22 header bytes, then 7-byte groups of three samples.
void SetProfileSamples(SharedState& state, const std::vector<std::vector<int>>& minutes) {
  int position = 1;
  state.ProfileBuffer[position++] = kProfileMarker;
  position += 22;
  for (const auto& samples : minutes) {
    for (int raw : samples) {
      state.ProfileBuffer[position++] = static_cast<std::uint8_t>(raw / 4);
      state.ProfileBuffer[position++] = static_cast<std::uint8_t>((raw % 4) << 6);
    }
    ++position;
  }
  testing::SetProfiles(state, {1}, position);
}

struct MinutesCase {
  const char* name;
  std::vector<std::vector<int>> minutes;
  int expected;
};

class CountProfileMinutesTest : public ::testing::TestWithParam<MinutesCase> {};

TEST_P(CountProfileMinutesTest, CountsMinutesWithAllSamplesDeep) {
  SharedState state;
  SetProfileSamples(state, GetParam().minutes);
  CountProfileMinutes(state);
  EXPECT_EQ(state.ProfileMinutes, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CountProfileMinutesTest,
    ::testing::Values(MinutesCase{"AllEight", {{8, 8, 8}}, 1},
                      MinutesCase{"OneShallow", {{8, 7, 8}}, 0},
                      MinutesCase{"OneZero", {{0, 40, 40}}, 0},
                      MinutesCase{"Mixed", {{8, 8, 8}, {100, 7, 100}, {40, 41, 42}, {9, 9, 9}}, 3},
                      MinutesCase{"HighBitsOfSecondByte", {{7 * 4 + 3, 7 * 4 + 3, 8}}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CountProfileMinutes, ALastGroupCutShortIsNotCounted) {
  SharedState state;
  SetProfileSamples(state, {{8, 8, 8}, {8, 8, 8}});
  state.ProfileEnd[1] -= 3;  // the second group loses its third sample and further byte
  CountProfileMinutes(state);
  EXPECT_EQ(state.ProfileMinutes, 1);
}

TEST(CountProfileMinutes, APositionBeyondTheBufferIsAnError) {
  SharedState state;
  testing::SetProfiles(state, {3390}, 3400);
  EXPECT_THROW(CountProfileMinutes(state), DecodingError);
}

struct LastDiveCase {
  const char* name;
  std::uint8_t byte0;
  std::uint8_t byte1;
  int profiles;
  int dive;
  int expected;
};

class DiveTimeFromProfileTest : public ::testing::TestWithParam<LastDiveCase> {};

// The profile counts 2 deep minutes; the entry itself shows byte 1's time.
TEST_P(DiveTimeFromProfileTest, UsesTheProfileForTheLastDiveWithASingleProfile) {
  const LastDiveCase& c = GetParam();
  SharedState state;
  SetProfileSamples(state, {{8, 8, 8}, {9, 9, 9}});
  if (c.profiles == 2) {
    state.ProfileBuffer[state.ProfileLength] = kProfileMarker;
    testing::SetProfiles(state, {1, state.ProfileLength}, state.ProfileLength + 30);
  }
  state.DiveCount = 3;
  state.LogbookTable[c.dive][0] = c.byte0;
  state.LogbookTable[c.dive][1] = c.byte1;
  DecodeDiveTime(state, c.dive);
  EXPECT_EQ(RecordField16(state, record::kDiveTime), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, DiveTimeFromProfileTest,
                         ::testing::Values(LastDiveCase{"LastDive45", 0, 0x45, 1, 3, 2},
                                           LastDiveCase{"LastDive123", 0x04, 0x23, 1, 3, 123},
                                           LastDiveCase{"TwoProfiles", 0, 0x45, 2, 3, 45},
                                           LastDiveCase{"NotTheLastDive", 0, 0x45, 1, 2, 45}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ProfileFlagsCase {
  const char* name;
  std::uint8_t model;
  std::uint8_t sampleByte;
  std::uint8_t hasProfile;
  std::vector<std::uint8_t> flags;  // bytes 27, 28 (from 9, 9 before)
  std::uint8_t bufferAfter;
};

class DecodeProfileFlagsTest : public ::testing::TestWithParam<ProfileFlagsCase> {};

TEST_P(DecodeProfileFlagsTest, SetsTheFlagsOfNitroxModels) {
  const ProfileFlagsCase& c = GetParam();
  SharedState state;
  state.ImageBuffer[kModelByte] = c.model;
  testing::SetProfiles(state, {10, 60}, 100);
  state.ProfileBuffer[60 + 24] = c.sampleByte;
  state.ExportRecord[27] = state.ExportRecord[28] = 9;
  DecodeProfileFlags(state, 1, 2, c.hasProfile);
  EXPECT_EQ(Bytes(state, 27, 2), c.flags);
  EXPECT_EQ(state.ProfileBuffer[60 + 24], c.bufferAfter);
  EXPECT_EQ(state.ExportRecord[42], c.model);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DecodeProfileFlagsTest,
    ::testing::Values(ProfileFlagsCase{"AirXNitrox60", 0xF4, 0x60, 1, {1, 0}, 0x40},
                      ProfileFlagsCase{"ProNitrox40", 0xFF, 0x40, 1, {1, 0}, 0x40},
                      ProfileFlagsCase{"AirXNitrox41", 0xF4, 0x41, 1, {1, 1}, 0x41},
                      ProfileFlagsCase{"OtherModelKeepsFlags", 0x1C, 0x60, 1, {9, 9}, 0x60},
                      ProfileFlagsCase{"NoProfileKeepsFlags", 0xF4, 0x60, 0, {9, 9}, 0x60}),
    [](const auto& info) { return std::string(info.param.name); });

// Each decoder leaves every byte of the record alone but its own.
struct OwnBytesCase {
  const char* name;
  std::function<void(SharedState&)> decode;
  std::set<std::size_t> own;
};

class DecoderOwnBytesTest : public ::testing::TestWithParam<OwnBytesCase> {};

TEST_P(DecoderOwnBytesTest, WritesNothingElse) {
  SharedState state;
  state.LogbookTable[1] = {0xFF, 0x99, 0x12, 0x34, 0x01, 0x02, 0x03, 0, 0, 0, 5, 0x77};
  state.DiveCount = 1;
  state.ImageBuffer[kModelByte] = 0xF4;
  testing::SetProfiles(state, {1}, 60);
  state.ExportRecord.fill(0xEE);
  GetParam().decode(state);
  for (std::size_t offset = 0; offset < kRecordSize; ++offset) {
    if (!GetParam().own.count(offset)) {
      EXPECT_EQ(state.ExportRecord[offset], 0xEE) << "byte " << offset;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DecoderOwnBytesTest,
    ::testing::Values(
        OwnBytesCase{"ProfileFlags",
                     [](SharedState& s) { DecodeProfileFlags(s, 1, 1, 1); },
                     {27, 28, 42, 43}},
        OwnBytesCase{"EntryFlags", Flags, {34, 35}}, OwnBytesCase{"EntryKind", Kind, {10}},
        OwnBytesCase{"DiveTime", Time, {21, 22}}, OwnBytesCase{"Depth", Depth, {19, 20}},
        OwnBytesCase{"SurfaceInterval", Interval, {11, 12}},
        OwnBytesCase{"Byte6Value", Byte6, {25, 26}}, OwnBytesCase{"Byte11Value", Byte11, {23, 24}},
        OwnBytesCase{"DiveNumber", [](SharedState& s) { EncodeDiveNumber(s, 1); }, {36, 37}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace yaro
