// The record of one dive, byte by byte: where the encoder puts each value of a Dive.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "decoding/decoding_error.h"
#include "decoding/entry_decoders.h"
#include "export/logbook_format.h"

namespace yaro {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The range must lie inside the record, as offset and n are not checked against its size. The
// casts give the iterators the signed distance they expect.
Bytes Slice(const ExportRecordBytes& record, std::size_t offset, std::size_t n) {
  return {record.begin() + static_cast<long>(offset),
          record.begin() + static_cast<long>(offset + n)};
}

// One entry (entry 1 of a one-dive state, no profiles) and the record bytes it gives.
struct FieldCase {
  const char* name;
  // Bytes not listed in a case are zero through aggregate initialisation, so {0x02} sets byte 0
  // alone and leaves the rest of the entry at zero.
  LogbookEntry entry;
  std::uint8_t model;
  std::size_t offset;
  // Its size also decides how many record bytes are compared, starting at offset.
  Bytes expected;
};

class RecordFieldTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(RecordFieldTest, HoldsTheDecodedValue) {
  const FieldCase& c = GetParam();
  UnpackedLogbook state;
  // Entries are counted from 1 in the table, so slot 1 and a dive count of 1 make up the whole
  // logbook. The value passes through DecodeDive and EncodeRecord, so a case fails if either of
  // them changes its rule.
  state.logbookTable[1] = c.entry;
  state.diveCount = 1;
  const ExportRecordBytes record = EncodeRecord(DecodeDive(state, 0, c.model, 1), c.model);
  EXPECT_EQ(Slice(record, c.offset, c.expected.size()), c.expected);
}

// Times are decimal digits in hex: 0x45 is 45, bit 0x04 of byte 0 adds 100, and 0x1A counts as 10
// + 10 = 20. Depth 8000 gives 1953 cm and 65535 gives 15999, as raw * 1000 / 4096 cut to whole
// centimetres. The interval 12:05 is 725 minutes and counts only if byte 0 has bit 0x02. 0x7FFF
// stands for no value, so an interval of zero stays distinct from none. Model 28 turns air byte 59
// into 8200, while model 0x44 turns 200 into 200 * 100. With bits 7 and 6 both set, bit 7 decides
// the kind.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordFieldTest,
    ::testing::Values(
        FieldCase{"DiveTime45", {0x00, 0x45}, 0, 21, {0x2D, 0x00}},
        FieldCase{"DiveTime123", {0x04, 0x23}, 0, 21, {0x7B, 0x00}},
        FieldCase{"DiveTimeDigitsNotTested", {0x00, 0x1A}, 0, 21, {20, 0}},
        FieldCase{"Depth8000", {0, 0, 0x1F, 0x40}, 0, 19, {0xA1, 0x07}},
        FieldCase{"DepthMax", {0, 0, 0xFF, 0xFF}, 0, 19, {0x7F, 0x3E}},
        FieldCase{"Interval725", {0x02, 0, 0, 0, 0x12, 0x05}, 0, 11, {0xD5, 0x02}},
        FieldCase{"IntervalAbsent", {0x00, 0, 0, 0, 0x12, 0x05}, 0, 11, {0xFF, 0x7F}},
        FieldCase{
            "IntervalAbsentIgnoresBadDigits", {0x00, 0, 0, 0, 0xAB, 0xCD}, 0, 11, {0xFF, 0x7F}},
        FieldCase{"IntervalZero", {0x02}, 0, 11, {0x00, 0x00}},
        FieldCase{"AirZero", {}, 0, 25, {0xFF, 0x7F}},
        FieldCase{"AirZeroIsMarked", {}, 0, 42, {0x00, 0x01}},
        FieldCase{"AirModel28Exception", {0, 0, 0, 0, 0, 0, 59}, 28, 25, {0x08, 0x20}},
        FieldCase{"AirModel28Beyond185", {0, 0, 0, 0, 0, 0, 186}, 28, 25, {0xFF, 0x7F}},
        FieldCase{"AirModel28Beyond185NotMarked", {0, 0, 0, 0, 0, 0, 186}, 28, 42, {28, 0x00}},
        FieldCase{"AirOtherModel", {0, 0, 0, 0, 0, 0, 200}, 0x44, 25, {0x20, 0x4E}},
        FieldCase{"ColdestWater", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 80}, 0, 23, {0xD0, 0x07}},
        FieldCase{"KindBit7", {0xC0}, 0, 10, {3}}, FieldCase{"KindBit6", {0x40}, 0, 10, {2}},
        FieldCase{"KindNone", {0x00}, 0, 10, {1}},
        FieldCase{"EntryFlagsCopyByte0", {0xC6}, 0, 34, {0xC6, 0x00}}),
    [](const auto& info) { return std::string(info.param.name); });

// 300 is 0x012C, so the low byte 0x2C comes first; a number above 255 shows that both bytes are
// written.
TEST(EncodeRecord, WritesTheRunningNumber) {
  Dive dive;
  dive.number = 300;
  EXPECT_EQ(Slice(EncodeRecord(dive, 0), 36, 2), (Bytes{0x2C, 0x01}));
}

// A dive of a one-dive file with the first sample's flags byte given.
Dive DiveWithProfile(std::uint8_t flagsByte) {
  Dive dive;
  dive.number = 1;
  DiveProfile profile;
  profile.markerPosition = 60;
  profile.bytes = Bytes(39, 0x11);
  // Index 23 is the second byte of the first sample, after 22 header bytes. The same value goes
  // into firstSampleFlagsByte, because the encoder reads the decoded copy while EncodeProfile
  // changes the byte in the profile.
  profile.bytes[23] = flagsByte;
  profile.firstSampleFlagsByte = flagsByte;
  dive.profile = profile;
  return dive;
}

struct ProfileFlagsCase {
  const char* name;
  std::uint8_t model;
  std::uint8_t sampleByte;
  bool hasProfile;
  Bytes flags;  // bytes 27, 28
  // Byte 23 of the profile as EncodeProfile gives it. It is compared only when the case has a
  // profile.
  std::uint8_t written;
};

class NitroxFlagsTest : public ::testing::TestWithParam<ProfileFlagsCase> {};

// For models 0xF4 and 0xFF with a profile, record byte 27 becomes 1 and byte 28 takes the lowest
// bit of the sample byte: 0x40 gives {1, 0} and 0x41 gives {1, 1}. The written profile loses bit
// 0x20, so 0x60 becomes 0x40. Model 0x1C keeps 0x60 and leaves both record bytes at 0.
TEST_P(NitroxFlagsTest, SetTheFlagsOfNitroxModels) {
  const ProfileFlagsCase& c = GetParam();
  Dive dive = DiveWithProfile(c.sampleByte);
  if (!c.hasProfile) {
    dive.profile.reset();
  }
  const ExportRecordBytes record = EncodeRecord(dive, c.model);
  EXPECT_EQ(Slice(record, 27, 2), c.flags);
  EXPECT_EQ(record[42], c.model);
  if (c.hasProfile) {
    EXPECT_EQ(EncodeProfile(*dive.profile, c.model)[23], c.written);
    // EncodeProfile must work on a copy: a dive that is encoded twice, or for another model, would
    // otherwise start from changed bytes.
    EXPECT_EQ(dive.profile->bytes[23], c.sampleByte) << "the decoded dive stays as it was";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NitroxFlagsTest,
    ::testing::Values(ProfileFlagsCase{"AirXNitrox60", 0xF4, 0x60, true, {1, 0}, 0x40},
                      ProfileFlagsCase{"ProNitrox40", 0xFF, 0x40, true, {1, 0}, 0x40},
                      ProfileFlagsCase{"AirXNitrox41", 0xF4, 0x41, true, {1, 1}, 0x41},
                      ProfileFlagsCase{
                          "OtherModelLeavesTheTemplate", 0x1C, 0x60, true, {0, 0}, 0x60},
                      ProfileFlagsCase{"NoProfileLeavesTheTemplate", 0xF4, 0x60, false, {0, 0}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EncodeRecord, NitroxFlagsOutsideTheBufferAreAnError) {
  Dive dive = DiveWithProfile(0x60);
  // The marker takes position 3390 itself, so profile byte 0 is at 3391 and byte 23 at 3390 + 24 =
  // 3414, beyond the last position 3400. The flags byte is therefore absent, and a nitrox model
  // has to report that instead of writing a guess.
  dive.profile->markerPosition = 3390;
  dive.profile->firstSampleFlagsByte.reset();
  try {
    EncodeRecord(dive, 0xF4);
    FAIL() << "no error";
  } catch (const DecodingError& error) {
    EXPECT_EQ(std::string(error.what()),
              "Profilposition 3414 liegt außerhalb des Profilspeichers (1 bis 3400)");
  }
  // Other models do not read it: the whole record, the template with the dive's own values.
  Bytes expected(kRecordSize, 0x00);
  // The expectation starts from zeros and sets each other byte by hand, so a value written to an
  // unexpected place fails the comparison of the whole record.
  expected[0] = 0xA0;
  for (const std::size_t unset : {11u, 14u, 17u, 25u}) {  // no interval, no air used, unknown
    expected[unset] = 0xFF;
    expected[unset + 1] = 0x7F;
  }
  expected[10] = 1;     // entry kind
  expected[36] = 1;     // dive number
  expected[38] = 0x44;  // the template's constant
  expected[42] = 0x1C;  // the model, without the nitrox flags at 27 and 28
  expected[50] = 39;    // the profile's bytes
  const ExportRecordBytes record = EncodeRecord(dive, 0x1C);
  EXPECT_EQ(Bytes(record.begin(), record.end()), expected);
}

// With 20 bytes there is no index 23, so even a nitrox model must leave the profile as it is and
// not write past its end.
TEST(EncodeProfile, AShortProfileIsWrittenAsItIs) {
  DiveProfile profile;
  profile.bytes = Bytes(20, 0x60);
  profile.firstSampleFlagsByte = 0x60;
  EXPECT_EQ(EncodeProfile(profile, 0xF4), profile.bytes);
}

// Each value of a dive reaches its own bytes of the record and no other.
struct OwnBytesCase {
  const char* name;
  std::function<void(Dive&, std::uint8_t& model)> change;
  // Offsets that may differ after the change. They are skipped in the comparison, so not each of
  // them has to differ.
  std::set<std::size_t> own;
};

class EncoderOwnBytesTest : public ::testing::TestWithParam<OwnBytesCase> {};

TEST_P(EncoderOwnBytesTest, ChangesNothingElse) {
  // The lowest bit of 0x41 is set, so switching to model 0xF4 turns both byte 27 and byte 28 from
  // 0 to 1. With 0x40 the second one would stay 0 and show nothing.
  Dive base = DiveWithProfile(0x41);
  base.number = 1;
  base.dayNumber = 146263;
  base.startMinute = 871;
  base.depthCentimetres = 1953;
  base.diveTimeMinutes = 45;
  base.surfaceIntervalMinutes = 725;
  base.coldestWaterHundredthsCelsius = 2000;
  base.airUsedHundredthsBar = 8200;
  base.entryKind = 1;
  base.entryFlags = 0x02;
  std::uint8_t baseModel = 0x1C;
  Dive changed = base;
  std::uint8_t model = baseModel;
  GetParam().change(changed, model);
  const ExportRecordBytes before = EncodeRecord(base, baseModel);
  const ExportRecordBytes after = EncodeRecord(changed, model);
  for (std::size_t offset = 0; offset < kRecordSize; ++offset) {
    if (GetParam().own.count(offset)) {
      continue;
    }
    EXPECT_EQ(after[offset], before[offset]) << "byte " << offset;
  }
  // Without this, a change that never reached the record would pass, since the loop looks only for
  // differences in the wrong places.
  EXPECT_NE(after, before);
}

// The new values mostly differ from the base in both bytes of their field: the profile count goes
// from 39 to 300, which turns {0x27, 0x00} into {0x2C, 0x01} at bytes 50 and 51. The day number
// 0x123456 differs from 146263 in all three bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, EncoderOwnBytesTest,
    ::testing::Values(
        OwnBytesCase{"NitroxProfileFlags", [](Dive&, std::uint8_t& m) { m = 0xF4; }, {27, 28, 42}},
        OwnBytesCase{"AirByteZero", [](Dive& d, std::uint8_t&) { d.airByteZero = true; }, {43}},
        OwnBytesCase{"EntryFlags", [](Dive& d, std::uint8_t&) { d.entryFlags = 0xC6; }, {34, 35}},
        OwnBytesCase{"EntryKind", [](Dive& d, std::uint8_t&) { d.entryKind = 3; }, {10}},
        OwnBytesCase{"DiveTime", [](Dive& d, std::uint8_t&) { d.diveTimeMinutes = 300; }, {21, 22}},
        OwnBytesCase{"Depth", [](Dive& d, std::uint8_t&) { d.depthCentimetres = 300; }, {19, 20}},
        OwnBytesCase{"SurfaceInterval",
                     [](Dive& d, std::uint8_t&) { d.surfaceIntervalMinutes.reset(); },
                     {11, 12}},
        OwnBytesCase{
            "AirUsed", [](Dive& d, std::uint8_t&) { d.airUsedHundredthsBar = 100; }, {25, 26}},
        OwnBytesCase{"ColdestWater",
                     [](Dive& d, std::uint8_t&) { d.coldestWaterHundredthsCelsius = 300; },
                     {23, 24}},
        OwnBytesCase{"DiveNumber", [](Dive& d, std::uint8_t&) { d.number = 300; }, {36, 37}},
        OwnBytesCase{
            "DayNumber", [](Dive& d, std::uint8_t&) { d.dayNumber = 0x123456; }, {2, 3, 4}},
        OwnBytesCase{"StartMinute", [](Dive& d, std::uint8_t&) { d.startMinute = 1439; }, {6, 7}},
        OwnBytesCase{"ProfileByteCount",
                     [](Dive& d, std::uint8_t&) { d.profile->bytes.resize(300); },
                     {50, 51}}),
    [](const auto& info) { return std::string(info.param.name); });

// The day number and the start minute go to bytes 2 to 4 and 6, 7, little-endian.
TEST(EncodeRecord, TheDateGoesToItsFiveBytes) {
  Dive dive;
  dive.number = 1;
  // The record of the same dive before its date is set is the reference, so byte 5, which lies
  // between the two fields, is checked to stay untouched too.
  const ExportRecordBytes without = EncodeRecord(dive, 0);
  dive.dayNumber = 146263;
  dive.startMinute = 871;
  const ExportRecordBytes record = EncodeRecord(dive, 0);
  for (std::size_t offset = 0; offset < kRecordSize; ++offset) {
    const bool written = (offset >= 2 && offset <= 4) || offset == 6 || offset == 7;
    if (!written) {
      EXPECT_EQ(record[offset], without[offset]) << "byte " << offset;
    }
  }
  EXPECT_EQ(Slice(record, 2, 3), (Bytes{0x57, 0x3B, 0x02}));  // 146263
  EXPECT_EQ(Slice(record, 6, 2), (Bytes{0x67, 0x03}));        // 871
}

}  // namespace
}  // namespace yaro
