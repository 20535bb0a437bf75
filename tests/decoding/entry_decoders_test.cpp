/*
 * Checks how the bytes of a logbook entry and of its dive profile become the values of a dive. The
 * first part builds single entries and reads one value each from the decoded dive; the later parts
 * build a profile buffer, count its deep minutes and take profiles out of it. The two meet in the
 * dive time, which for the last dive may come from the profile instead of the entry. Entries and
 * dives are numbered from 1, and when there are fewer profiles than dives, the profiles belong to
 * the latest dives.
 */
#include "decoding/entry_decoders.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "decoding/decoding_error.h"
#include "image/logbook_entry.h"
#include "support/state_builder.h"

namespace yaro {
namespace {

// One entry (entry 1 of a one-dive state, no profiles) and the value a decoder gives.
struct FieldCase {
  const char* name;
  LogbookEntry entry;
  std::uint8_t model;
  // Picks the value under test as an optional number, so that fields of different types fit into
  // one table.
  std::function<std::optional<int>(const Dive&)> field;
  std::optional<int> expected;
};

class DecoderFieldTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(DecoderFieldTest, GivesTheValue) {
  const FieldCase& c = GetParam();
  UnpackedLogbook state;
  state.logbookTable[1] = c.entry;
  state.diveCount = 1;
  EXPECT_EQ(c.field(DecodeDive(state, 0, c.model, 1)), c.expected);
}

auto Time = [](const Dive& d) -> std::optional<int> { return d.diveTimeMinutes; };
auto Depth = [](const Dive& d) -> std::optional<int> { return d.depthCentimetres; };
// This value and the air used are optional in the dive itself; nullopt means that the dive has
// none.
auto Interval = [](const Dive& d) { return d.surfaceIntervalMinutes; };
auto Air = [](const Dive& d) { return d.airUsedHundredthsBar; };
// Tells apart the two ways to no air value: an air byte of 0 in the entry, or a byte for which the
// model's table gives 0.
auto AirByteZero = [](const Dive& d) -> std::optional<int> { return d.airByteZero ? 1 : 0; };
auto Water = [](const Dive& d) -> std::optional<int> { return d.coldestWaterHundredthsCelsius; };
auto Kind = [](const Dive& d) -> std::optional<int> { return d.entryKind; };
auto Flags = [](const Dive& d) -> std::optional<int> { return d.entryFlags; };

// Times are BCD: 0x04 in byte 0 adds 100 minutes to 0x23, giving 123, and the unchecked 0x1A
// counts as 1 * 10 + 10 = 20. The interval 0x12, 0x05 is 12 * 60 + 5 = 725 minutes. Both depths
// fit raw * 1000 / 4096 rounded down, so 8000 gives 1953. Air is the byte times 100, for model 28
// after its table: 59 becomes 82 and then 8200. The water byte counts quarter degrees, so 80 is
// 2000 hundredths. For the kind, bit 7 goes before bit 6.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecoderFieldTest,
    ::testing::Values(
        FieldCase{"DiveTime45", {0x00, 0x45}, 0, Time, 45},
        FieldCase{"DiveTime123", {0x04, 0x23}, 0, Time, 123},
        FieldCase{"DiveTimeDigitsNotTested", {0x00, 0x1A}, 0, Time, 20},
        FieldCase{"Depth8000", {0, 0, 0x1F, 0x40}, 0, Depth, 1953},
        FieldCase{"DepthMax", {0, 0, 0xFF, 0xFF}, 0, Depth, 15999},
        FieldCase{"Interval725", {0x02, 0, 0, 0, 0x12, 0x05}, 0, Interval, 725},
        FieldCase{"IntervalAbsent", {0x00, 0, 0, 0, 0x12, 0x05}, 0, Interval, std::nullopt},
        FieldCase{"IntervalAbsentIgnoresBadDigits",
                  {0x00, 0, 0, 0, 0xAB, 0xCD},
                  0,
                  Interval,
                  std::nullopt},
        FieldCase{"IntervalZero", {0x02}, 0, Interval, 0},
        FieldCase{"AirZero", {}, 0, Air, std::nullopt},
        FieldCase{"AirZeroIsTheEntrysZero", {}, 0, AirByteZero, 1},
        FieldCase{"AirModel28Exception", {0, 0, 0, 0, 0, 0, 59}, 28, Air, 8200},
        FieldCase{"AirModel28Beyond185", {0, 0, 0, 0, 0, 0, 186}, 28, Air, std::nullopt},
        FieldCase{
            "AirModel28Beyond185NotTheEntrysZero", {0, 0, 0, 0, 0, 0, 186}, 28, AirByteZero, 0},
        FieldCase{"AirOtherModel", {0, 0, 0, 0, 0, 0, 200}, 0x44, Air, 20000},
        FieldCase{"ColdestWater", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 80}, 0, Water, 2000},
        FieldCase{"KindBit7", {0xC0}, 0, Kind, 3}, FieldCase{"KindBit6", {0x40}, 0, Kind, 2},
        FieldCase{"KindNone", {0x00}, 0, Kind, 1},
        FieldCase{"EntryFlagsCopyByte0", {0xC6}, 0, Flags, 0xC6}),
    [](const auto& info) { return std::string(info.param.name); });

// The hours 0x1A have the low digit A. Unlike in the dive time, this is an error, but only because
// bit 0x02 of byte 0 says that there is an interval.
TEST(DecodeSurfaceInterval, RejectsADigitAboveNineNamingTheEntry) {
  const LogbookEntry entry = {0x02, 0, 0, 0, 0x1A, 0x05};
  try {
    DecodeSurfaceInterval(entry, 4);
    FAIL() << "no error";
  } catch (const DecodingError& error) {
    EXPECT_NE(std::string(error.what()).find("Logbuch-Eintrag 4"), std::string::npos);
    EXPECT_NE(std::string(error.what()).find("0x1A"), std::string::npos);
  }
}

// Entries 1 and 3 hold other values, so a byte read from a neighbour would show. In entry 2, 0x86
// combines kind 3, the extra 100 minutes and the interval bit, and the stamp 0x0002A300 is 172800.
// The expected dive has no profile, as the state has none.
TEST(DecodeDive, TakesEveryValueFromItsOwnEntry) {
  UnpackedLogbook state;
  state.diveCount = 3;
  const std::uint8_t model = 0x44;
  state.logbookTable[1] = {0x46, 0x59, 0x01, 0x02, 0x03, 0x04, 5, 0, 0, 0, 6, 7};
  state.logbookTable[2] = {0x86, 0x23, 0x1F, 0x40, 0x12, 0x05, 3, 0, 0x02, 0xA3, 0x00, 80};
  state.logbookTable[3] = state.logbookTable[1];
  Dive expected;
  expected.number = 2;
  expected.dayNumber = 143907;  // 172800 ticks: a whole day, whose minute comes out as 1440
  expected.startMinute = 1440;
  expected.depthCentimetres = 1953;
  expected.diveTimeMinutes = 123;
  expected.surfaceIntervalMinutes = 725;
  expected.coldestWaterHundredthsCelsius = 2000;
  expected.airUsedHundredthsBar = 300;
  expected.airByteZero = false;
  expected.entryKind = 3;
  expected.entryFlags = 0x86;
  EXPECT_EQ(DecodeDive(state, 0, model, 2), expected);
  EXPECT_EQ(DecodeDives(state, 0, model).size(), 3u);
  EXPECT_EQ(DecodeDives(state, 0, model)[1], expected);
}

// The values listed fit k * 11 / 8 rounded to the nearest, halves upwards: 4 gives 5.5 and so 6.
// The exception is 59, where 81.125 would round to 81 but the table has 82. From 186 on the result
// would no longer fit into a byte (255.75 rounds to 256), and the entries are 0.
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
void SetProfileSamples(UnpackedLogbook& state, const std::vector<std::vector<int>>& minutes) {
  int position = 1;
  state.profileBuffer[position++] = kProfileMarker;
  // The offset of the first sample counts from the byte behind the marker, where position already
  // stands.
  position += profile::kFirstSample;
  for (const auto& samples : minutes) {
    for (int raw : samples) {
      // A sample has ten bits: the upper eight fill the first byte, the lower two the top of the
      // second. So 31 is stored as 7 and 0xC0, and raw must stay below 1024.
      state.profileBuffer[position++] = static_cast<std::uint8_t>(raw / 4);
      state.profileBuffer[position++] = static_cast<std::uint8_t>((raw % 4) << 6);
    }
    // Skips the seventh byte of the group, which holds no sample.
    ++position;
  }
  // The end handed over is the position just behind the last group.
  testing::SetProfiles(state, {1}, position);
}

struct MinutesCase {
  const char* name;
  std::vector<std::vector<int>> minutes;
  int expected;
};

class CountProfileMinutesTest : public ::testing::TestWithParam<MinutesCase> {};

TEST_P(CountProfileMinutesTest, CountsMinutesWithAllSamplesDeep) {
  UnpackedLogbook state;
  SetProfileSamples(state, GetParam().minutes);
  EXPECT_EQ(CountProfileMinutes(state), GetParam().expected);
}

// The limit is 8: one sample of 7 loses its minute, but the count goes on after it, as the three
// minutes of the mixed case show.
INSTANTIATE_TEST_SUITE_P(
    Cases, CountProfileMinutesTest,
    ::testing::Values(MinutesCase{"AllEight", {{8, 8, 8}}, 1},
                      MinutesCase{"OneShallow", {{8, 7, 8}}, 0},
                      MinutesCase{"OneZero", {{0, 40, 40}}, 0},
                      MinutesCase{"Mixed", {{8, 8, 8}, {100, 7, 100}, {40, 41, 42}, {9, 9, 9}}, 3},
                      MinutesCase{"HighBitsOfSecondByte", {{7 * 4 + 3, 7 * 4 + 3, 8}}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Four of the seven bytes remain, two whole samples, and both are deep; the minute still does not
// count without its third.
TEST(CountProfileMinutes, ALastGroupCutShortIsNotCounted) {
  UnpackedLogbook state;
  SetProfileSamples(state, {{8, 8, 8}, {8, 8, 8}});
  state.profileEnd[1] -= 3;  // the second group loses its third sample and further byte
  EXPECT_EQ(CountProfileMinutes(state), 1);
}

// The first sample would stand at 3390 + 23 = 3413. Counting throws here, whereas DecodeProfile
// accepts a profile at the same position.
TEST(CountProfileMinutes, APositionBeyondTheBufferIsAnError) {
  UnpackedLogbook state;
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
  UnpackedLogbook state;
  SetProfileSamples(state, {{8, 8, 8}, {9, 9, 9}});
  if (c.profiles == 2) {
    // The second marker goes to where the first profile ends, so that the two follow each other
    // without a gap.
    state.profileBuffer[state.profileLength] = kProfileMarker;
    testing::SetProfiles(state, {1, state.profileLength}, state.profileLength + 30);
  }
  state.diveCount = 3;
  state.logbookTable[c.dive][entry::kFlags] = c.byte0;
  state.logbookTable[c.dive][entry::kDiveTime] = c.byte1;
  EXPECT_EQ(DecodeDiveTime(state, c.dive), c.expected);
}

// Only the first case takes the 2 minutes of the profile. Bit 0x04, a second profile or a dive
// before the last each leave the entry's own time in force.
INSTANTIATE_TEST_SUITE_P(Cases, DiveTimeFromProfileTest,
                         ::testing::Values(LastDiveCase{"LastDive45", 0, 0x45, 1, 3, 2},
                                           LastDiveCase{"LastDive123", 0x04, 0x23, 1, 3, 123},
                                           LastDiveCase{"TwoProfiles", 0, 0x45, 2, 3, 45},
                                           LastDiveCase{"NotTheLastDive", 0, 0x45, 1, 2, 45}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two profiles, at 10 and at 60 (39 data bytes), the first sample's second byte of the second
// one given; three dives, so that dive 1 has none.
UnpackedLogbook TwoProfiles(std::uint8_t sampleByte) {
  UnpackedLogbook state;
  state.diveCount = 3;
  testing::SetProfiles(state, {10, 60}, 100);
  for (int position = 61; position < 100; ++position) {
    // Each data byte holds its own position, so a value found later tells where it was read.
    state.profileBuffer[position] = static_cast<std::uint8_t>(position);
  }
  // Has to follow the loop, which also writes position 84.
  state.profileBuffer[60 + 24] = sampleByte;
  return state;
}

TEST(DecodeProfile, TakesTheBytesBehindTheMarkerAndTheFirstSampleFlags) {
  const UnpackedLogbook state = TwoProfiles(0x60);
  const std::optional<DiveProfile> profile = DecodeProfile(state, 3);
  ASSERT_TRUE(profile);
  EXPECT_EQ(profile->markerPosition, 60);
  ASSERT_EQ(profile->bytes.size(), 39u);
  EXPECT_EQ(profile->bytes.front(), 61);
  EXPECT_EQ(profile->bytes.back(), 99);
  // The bytes start one behind the marker, so index 23 is position 60 + 24.
  EXPECT_EQ(profile->bytes[23], 0x60);
  EXPECT_EQ(profile->firstSampleFlagsByte, 0x60);
  EXPECT_EQ(state.profileBuffer[60 + 24], 0x60) << "the unpacked buffer stays as it was";
}

TEST(DecodeProfile, ADiveWithoutProfileHasNone) {
  const UnpackedLogbook state = TwoProfiles(0x60);
  EXPECT_FALSE(DecodeProfile(state, 1));
  EXPECT_FALSE(DecodeDive(state, 0, 0, 1).profile);
  EXPECT_TRUE(DecodeDive(state, 0, 0, 2).profile);
}

// The flags byte is taken 24 places behind the marker even when the profile ends before: the
// byte there belongs to what follows.
TEST(DecodeProfile, AShortProfileHasItsFlagsByteFromBehindIt) {
  UnpackedLogbook state = TwoProfiles(0x41);
  // Moves the first marker from 10 to 50 while the data bytes written before stay in place; its
  // data are then positions 51 to 59.
  testing::SetProfiles(state, {50, 60}, 100);  // profile 1: 9 data bytes
  // With as many dives as profiles, dive 1 now has the first profile.
  state.diveCount = 2;
  const std::optional<DiveProfile> profile = DecodeProfile(state, 1);
  ASSERT_TRUE(profile);
  EXPECT_EQ(profile->bytes.size(), 9u);
  EXPECT_EQ(profile->firstSampleFlagsByte, state.profileBuffer[50 + 24]);
  // Position 74 lies within the second profile and holds its own number.
  EXPECT_EQ(profile->firstSampleFlagsByte, 74);
}

// The flags byte would be at 3390 + 24 = 3414. The profile itself is still given, with its ten
// bytes from 3391 to 3400, and only the flags byte is absent.
TEST(DecodeProfile, AFlagsPositionOutsideTheBufferIsNoByte) {
  UnpackedLogbook state;
  state.diveCount = 1;
  testing::SetProfiles(state, {3390}, 3401);
  const std::optional<DiveProfile> profile = DecodeProfile(state, 1);
  ASSERT_TRUE(profile);
  EXPECT_EQ(profile->bytes.size(), 10u);
  EXPECT_FALSE(profile->firstSampleFlagsByte);
}

}  // namespace
}  // namespace yaro
