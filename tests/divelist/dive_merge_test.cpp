/*
 * Exercises MergeDive, which folds a dive into the one before it, closes the gap in the logbook
 * and, when both dives have profiles, writes a joined profile behind the existing data. Each test
 * fills the logbook with SetDives, adds profile bytes with SetProfileData where it needs them,
 * merges, and then reads the entries and the profile index back. Profiles belong to the newest
 * dives, so the counts of dives and profiles together decide which profile a merge touches.
 * Refused merges are compared with a snapshot taken before the call, because a refusal must leave
 * dives and profiles untouched.
 */
#include "divelist/dive_merge.h"

#include <gtest/gtest.h>

#include "decoding/entry_decoders.h"
#include "divelist/dive_list.h"
#include "image/unpack.h"
#include "support/decoded_state.h"
#include "support/dive_builder.h"

namespace yaro {
namespace {

using testing::DiveEntry;
using testing::SetDives;

int DiveTimeOf(const UnpackedLogbook& state, int k) {
  // Goes through the decoder because the time is spread over two bytes, the digits and a flag for
  // the hundred.
  return DecodeDiveTime(state, k);
}

int DepthOf(const UnpackedLogbook& state, int k) {
  return DecodeDepth(state.logbookTable[k]);
}

// What a merge may change; a refused merge leaves all of it as it was.
struct Tables {
  OneBasedArray<LogbookEntry, kEntryCount> logbook;
  OneBasedArray<std::uint8_t, kProfileBufferSize> buffer;
  OneBasedArray<std::int32_t, kMaxProfiles> starts;
  OneBasedArray<std::int32_t, kMaxProfiles> ends;
  std::int32_t dives;
  std::int32_t profiles;
  // Compares member by member, so a field added to the struct joins the comparison without further
  // code.
  bool operator==(const Tables&) const = default;
};

Tables TablesOf(const UnpackedLogbook& s) {
  // The values are matched by position and must keep the order of the members.
  return {s.logbookTable, s.profileBuffer, s.profileStart,
          s.profileEnd,   s.diveCount,     s.profileCount};
}

struct RefusedCase {
  const char* name;
  std::vector<DiveEntry> dives;
  int a;
  MergeResult reason;
};

class RefusedMergeTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedMergeTest, ChangesNothing) {
  UnpackedLogbook state;
  SetDives(state, GetParam().dives);
  const Tables before = TablesOf(state);
  EXPECT_EQ(MergeDive(state, GetParam().a), GetParam().reason);
  EXPECT_TRUE(TablesOf(state) == before);
}

// The interval of 5 minutes is short enough to merge, so in the cases that use this list only the
// dive number can be the reason for a refusal.
const std::vector<DiveEntry> kTwelve(12, DiveEntry{30, 1000, 5});

// Each value sits just beyond a limit: an interval of 11 where 10 is still accepted, and 199 + 61
// = 260 minutes where 259 still fits. Dive 1 of an empty list gives NoSuchDive, not FirstDive, so
// the range must be checked before the special case of dive 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedMergeTest,
    ::testing::Values(
        RefusedCase{"SeparatorLine", kTwelve, 0, MergeResult::NoSuchDive},
        RefusedCase{"Negative", kTwelve, -3, MergeResult::NoSuchDive},
        RefusedCase{"DiveOne", kTwelve, 1, MergeResult::FirstDive},
        RefusedCase{"DiveOneOfAnEmptyList", {}, 1, MergeResult::NoSuchDive},
        RefusedCase{"BeyondTheList", kTwelve, 13, MergeResult::NoSuchDive},
        RefusedCase{"Interval11", {{30, 1000}, {30, 1000, 11}}, 2, MergeResult::IntervalTooLong},
        RefusedCase{"NoInterval", {{30, 1000}, {30, 1000, -1}}, 2, MergeResult::NoSurfaceInterval},
        RefusedCase{
            "DiveTimeAbove259", {{199, 1000}, {61, 1000, 3}}, 2, MergeResult::DiveTimeTooLong}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MergeDive, RefusesAnAirSumAbove255) {
  UnpackedLogbook state;
  SetDives(state, {{30, 1000}, {30, 1000, 3}});
  // 200 + 56 = 256 is the first sum that no longer fits in the byte; a later test merges 100 + 155
  // = 255.
  state.logbookTable[1][entry::kAirUsed] = 200;
  state.logbookTable[2][entry::kAirUsed] = 56;
  const Tables before = TablesOf(state);
  EXPECT_EQ(MergeDive(state, 2), MergeResult::AirUsedTooLarge);
  EXPECT_TRUE(TablesOf(state) == before);
}

// The stored byte holds the ones in its low half and the tens in its high half, where the tens may
// run up to 15; the flag adds 100. So 230 is 100 + 13 tens + 0, stored as 0xD0, and the largest
// time is 100 + 150 + 9 = 259, stored as 0xF9.
struct SumCase {
  const char* name;
  int older;
  int newer;
  std::uint8_t byte1;
  bool bit2;
  int shown;
};

class MergedDiveTimeTest : public ::testing::TestWithParam<SumCase> {};

TEST_P(MergedDiveTimeTest, StoresTheSumAsTheDeviceDoes) {
  const SumCase& c = GetParam();
  UnpackedLogbook state;
  // Ten minutes is the longest interval that may be merged. It is not added to the dive time: 60
  // and 50 minutes give 110, not 120.
  SetDives(state, {{c.older, 1000}, {c.newer, 1000, 10}});
  ASSERT_EQ(MergeDive(state, 2), MergeResult::Merged);
  EXPECT_EQ(state.diveCount, 1);
  EXPECT_EQ(state.logbookTable[1][entry::kDiveTime], c.byte1);
  EXPECT_EQ((state.logbookTable[1][entry::kFlags] & entry::kHundredMinutesBit) != 0, c.bit2);
  EXPECT_EQ(DiveTimeOf(state, 1), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, MergedDiveTimeTest,
                         ::testing::Values(SumCase{"Sum110", 60, 50, 0x10, true, 110},
                                           SumCase{"Sum75", 45, 30, 0x75, false, 75},
                                           SumCase{"Sum230", 150, 80, 0xD0, true, 230},
                                           SumCase{"Sum259", 199, 60, 0xF9, true, 259}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MergeDive, EightIntoSevenOfTen) {
  UnpackedLogbook state;
  std::vector<DiveEntry> dives(10, DiveEntry{30, 1000, 120});
  // The vector counts from 0 and the logbook from 1, so index 6 is dive 7.
  dives[6] = {40, 1850, 95};
  dives[7] = {25, 2100, 4};
  dives[8] = {33, 1500, 60};
  SetDives(state, dives);
  // Both entries are kept before the merge, because it rewrites slot 7 and moves later dives down
  // by one.
  const LogbookEntry seventh = state.logbookTable[7];
  const LogbookEntry ninth = state.logbookTable[9];
  ASSERT_EQ(MergeDive(state, 8), MergeResult::Merged);
  EXPECT_EQ(state.diveCount, 9);
  // 40 + 25 = 65 minutes, while the depth is the greater of 1850 and 2100, here the newer dive's.
  EXPECT_EQ(DiveTimeOf(state, 7), 65);
  EXPECT_EQ(DepthOf(state, 7), 2100);
  // The interval and the start stamp stay dive 7's.
  for (std::size_t byte :
       {entry::kIntervalHours, entry::kIntervalMinutes, entry::kStampFirst, entry::kStampFirst + 1,
        entry::kStampFirst + 2, entry::kStampFirst + 3}) {
    EXPECT_EQ(state.logbookTable[7][byte], seventh[byte]) << byte;
  }
  // The former dive 9 has moved into the freed slot.
  EXPECT_EQ(state.logbookTable[8], ninth);
}

TEST(MergeDive, KeepsTheGreaterDepthAndTheOlderBytesWhenEqual) {
  UnpackedLogbook state;
  SetDives(state, {{30, 2000}, {30, 1000, 5}});
  ASSERT_EQ(MergeDive(state, 2), MergeResult::Merged);
  EXPECT_EQ(DepthOf(state, 1), 2000);

  // 0x0FFC and 0x0FFD both decode to 999 cm.
  SetDives(state, {{30, 999}, {30, 999, 5}});
  // The raw bytes differ although the decoded depths are equal, which makes it visible whose bytes
  // survive: the newer dive's replace the older's only when it is deeper.
  state.logbookTable[1][entry::kDepthHigh] = 0x0F;
  state.logbookTable[1][entry::kDepthLow] = 0xFC;
  state.logbookTable[2][entry::kDepthHigh] = 0x0F;
  state.logbookTable[2][entry::kDepthLow] = 0xFD;
  ASSERT_EQ(MergeDive(state, 2), MergeResult::Merged);
  EXPECT_EQ(state.logbookTable[1][entry::kDepthLow], 0xFC);
}

TEST(MergeDive, KeepsTheColderWaterSumsTheAirAndAndsTheFlags) {
  UnpackedLogbook state;
  SetDives(state, {{30, 1000}, {30, 1000, 5}});
  state.logbookTable[1][entry::kColdestWater] = 80;
  state.logbookTable[2][entry::kColdestWater] = 60;
  state.logbookTable[1][entry::kAirUsed] = 100;
  state.logbookTable[2][entry::kAirUsed] = 155;
  // One bit is set in both dives and the other only in the older one, so an OR, or a plain copy of
  // the older flags, would leave both set and fail.
  state.logbookTable[1][entry::kFlags] |= entry::kKind3Bit | entry::kKind2Bit;
  state.logbookTable[2][entry::kFlags] |= entry::kKind3Bit;
  ASSERT_EQ(MergeDive(state, 2), MergeResult::Merged);
  EXPECT_EQ(state.logbookTable[1][entry::kColdestWater], 60);
  EXPECT_EQ(state.logbookTable[1][entry::kAirUsed], 255);
  // The mask leaves out the hundred-minutes bit, which follows from the summed time and not from
  // the AND: 60 and 50 minutes set it although neither dive had it.
  EXPECT_EQ(state.logbookTable[1][entry::kFlags] & (entry::kKind3Bit | entry::kKind2Bit),
            entry::kKind3Bit);
}

// Profiles of the given data lengths from position 1 on; byte values tell profile and place.
void SetProfileData(UnpackedLogbook& state, const std::vector<int>& dataLengths) {
  int position = 1;
  std::vector<int> starts;
  for (std::size_t p = 0; p < dataLengths.size(); ++p) {
    starts.push_back(position);
    state.profileBuffer[position++] = kProfileMarker;
    for (int i = 0; i < dataLengths[p]; ++i) {
      // The high half is the profile number from 1 on and the low half counts 0 to 15, so data
      // bytes are never zero here and cannot be mistaken for the zeros a merge inserts.
      state.profileBuffer[position++] = static_cast<std::uint8_t>(16 * (p + 1) + i % 16);
    }
  }
  state.profileCount = 0;
  for (int start : starts) {
    // The count is raised first because the index arrays start at 1.
    state.profileStart[++state.profileCount] = start;
  }
  for (int k = 1; k < state.profileCount; ++k) {
    // An end is exclusive: it is the position of the next profile's marker.
    state.profileEnd[k] = state.profileStart[k + 1];
  }
  // The last profile has no successor, so it ends at the first free position.
  state.profileEnd[state.profileCount] = position;
  state.profileLength = position;
}

std::vector<std::uint8_t> ProfileData(const UnpackedLogbook& state, int p) {
  std::vector<std::uint8_t> data;
  // Starts one behind the marker and stops before the exclusive end, so only data bytes are
  // returned.
  for (int position = state.profileStart[p] + 1; position < state.profileEnd[p]; ++position) {
    data.push_back(state.profileBuffer[position]);
  }
  return data;
}

TEST(MergeDive, BuildsTheMergedProfileBehindTheData) {
  UnpackedLogbook state;
  SetDives(state, {{30, 1000}, {30, 1000}, {30, 1000, 3}, {30, 1000, 60}});
  // The markers lie at 1, 31 and 72, and the newest profile ends at 123.
  SetProfileData(state, {29, 40, 50});  // dives 2, 3, 4
  const std::vector<std::uint8_t> older = ProfileData(state, 1);
  const std::vector<std::uint8_t> newer = ProfileData(state, 2);
  const std::vector<std::uint8_t> newest = ProfileData(state, 3);
  const int end = state.profileEnd[3];

  ASSERT_EQ(MergeDive(state, 3), MergeResult::Merged);

  EXPECT_EQ(state.profileCount, 2);
  // The joined block leaves one byte free behind the old end: its marker goes to 124.
  EXPECT_EQ(state.profileStart[1], end + 1);
  EXPECT_EQ(state.profileBuffer[end + 1], kProfileMarker);
  // 29 data bytes and 3 minutes at the surface: 6 + 21 zero bytes.
  std::vector<std::uint8_t> expected = older;
  // The older profile has 29 - 21 = 8 bytes behind its first 21, and 6 zeros fill them up to 14,
  // two groups of 7. Each surface minute then adds another group, 3 * 7 = 21.
  expected.insert(expected.end(), 27, 0);
  // The first 21 bytes of the newer profile are dropped, since the joined profile keeps those of
  // the older one.
  expected.insert(expected.end(), newer.begin() + 21, newer.end());
  EXPECT_EQ(ProfileData(state, 1), expected);
  EXPECT_EQ(ProfileData(state, 2), newest);  // the newest dive keeps its own profile
}

TEST(MergeDive, TwoMergesInARowKeepBothMergedProfiles) {
  UnpackedLogbook state;
  SetDives(state, {{30, 1000}, {30, 1000, 2}, {30, 1000, 60}, {30, 1000, 1}});
  SetProfileData(state, {30, 30, 30, 30});
  // The later pair goes first, so the numbers of dives 1 and 2 are still valid for the second
  // call.
  ASSERT_EQ(MergeDive(state, 4), MergeResult::Merged);  // profiles 3 and 4
  const std::vector<std::uint8_t> first = ProfileData(state, 3);
  const int firstEnd = state.profileEnd[3];
  ASSERT_EQ(MergeDive(state, 2), MergeResult::Merged);  // profiles 1 and 2
  EXPECT_EQ(state.profileCount, 2);
  // Profile 1 now lies behind profile 2 in the buffer, so index order no longer tells the order of
  // positions.
  EXPECT_GT(state.profileStart[1], firstEnd);
  // The first joined profile moved from index 3 to 2 when the second merge removed an entry below
  // it.
  EXPECT_EQ(ProfileData(state, 2), first);
}

// The first merge puts its profile behind the newest one; a second merge must go behind that
// merged profile, not behind the newest profile, which now lies below it.
TEST(MergeDive, ASecondMergeGoesBehindTheFirstMergedProfile) {
  UnpackedLogbook state;
  SetDives(state, {{30, 1000}, {30, 1000, 1}, {30, 1000, 60}, {30, 1000, 2}, {30, 1000, 60}});
  // Five profiles of a marker and 29 data bytes: markers at 1, 31, 61, 91 and 121, the newest
  // ending at 151.
  SetProfileData(state, {29, 29, 29, 29, 29});
  // Copies are taken now because both the indices and the buffer change with the merges.
  const std::vector<std::uint8_t> third = ProfileData(state, 3);
  const std::vector<std::uint8_t> fourth = ProfileData(state, 4);
  const std::vector<std::uint8_t> newest = ProfileData(state, 5);

  ASSERT_EQ(MergeDive(state, 2), MergeResult::Merged);  // profiles 1 and 2
  // Behind position 151: the marker at 152, 29 + 13 + 9 bytes up to 203.
  ASSERT_EQ(state.profileStart[1], 152);
  // The marker, 29 older bytes, 6 + 7 = 13 zeros and 29 - 21 = 8 newer bytes make 51, and 152 + 51
  // = 203.
  ASSERT_EQ(state.profileEnd[1], 203);
  const std::vector<std::uint8_t> firstMerged = ProfileData(state, 1);

  // Dive 3 was dive 4 before the first merge, the one with the 2-minute interval.
  ASSERT_EQ(MergeDive(state, 3), MergeResult::Merged);  // the former profiles 3 and 4
  EXPECT_EQ(state.profileCount, 3);
  EXPECT_EQ(ProfileData(state, 1), firstMerged) << "the first merged profile is overwritten";
  // The free position follows from the highest end of all profiles, 203, and not from that of the
  // last index entry, which is still 151.
  EXPECT_EQ(state.profileStart[2], 204);
  EXPECT_EQ(state.profileBuffer[204], kProfileMarker);
  // 29 data bytes and 2 minutes at the surface: 6 + 14 zero bytes.
  std::vector<std::uint8_t> expected = third;
  expected.insert(expected.end(), 20, 0);
  expected.insert(expected.end(), fourth.begin() + 21, fourth.end());
  EXPECT_EQ(ProfileData(state, 2), expected);
  EXPECT_EQ(ProfileData(state, 3), newest);
}

TEST(MergeDive, MergingTheNewestDiveDropsTheLastIndexEntry) {
  UnpackedLogbook state;
  SetDives(state, {{30, 1000}, {30, 1000}, {30, 1000, 5}});
  SetProfileData(state, {30, 30});
  const int start1 = state.profileStart[1];
  ASSERT_EQ(MergeDive(state, 3), MergeResult::Merged);
  // No entry follows the removed one, so nothing has to move down and only the count falls.
  EXPECT_EQ(state.profileCount, 1);
  EXPECT_GT(state.profileStart[1], start1);
}

TEST(MergeDive, DivesBeforeTheProfilesLeaveTheIndexAlone) {
  UnpackedLogbook state;
  SetDives(state, {{30, 1000}, {30, 1000, 5}, {30, 1000}, {30, 1000}});
  SetProfileData(state, {30, 30});  // dives 3 and 4
  const Tables before = TablesOf(state);
  ASSERT_EQ(MergeDive(state, 2), MergeResult::Merged);
  // The dive count falls from 4 to 3 with two profiles left, so they now belong to dives 2 and 3,
  // which are the former dives 3 and 4.
  EXPECT_EQ(state.profileCount, 2);
  EXPECT_TRUE(state.profileStart == before.starts);
  EXPECT_TRUE(state.profileEnd == before.ends);
}

TEST(MergeDive, OldestProfileStaysWithTheMergedDive) {
  UnpackedLogbook state;
  SetDives(state, {{30, 1000}, {30, 1000}, {30, 1000, 5}, {30, 1000}});
  SetProfileData(state, {30, 30});  // dives 3 and 4; dive 2 has none
  const Tables before = TablesOf(state);
  ASSERT_EQ(MergeDive(state, 3), MergeResult::Merged);
  EXPECT_EQ(state.profileCount, 2);
  // With only one profile in the pair there is nothing to join, so the bytes stay where they are.
  EXPECT_TRUE(state.profileStart == before.starts);
  // Three dives and two profiles put profile 1 at dive 3 - 2 + 1 = 2, the merged dive, without any
  // change to the index.
  EXPECT_EQ(ProfileOfDive(state, 2), 1);
}

TEST(MergeDive, RefusesAProfileBlockBeyondTheBuffer) {
  UnpackedLogbook state;
  SetDives(state, {{30, 1000}, {30, 1000, 10}});
  SetProfileData(state, {1500, 1500});
  // The joined block would need at least 1 + 1500 + 70 + 1479 = 3050 bytes behind this position.
  // The room has to be checked before any entry is changed, or the snapshot below would differ.
  state.profileEnd[2] = 3300;  // as if earlier merges had used the space behind the data
  const Tables before = TablesOf(state);
  EXPECT_EQ(MergeDive(state, 2), MergeResult::ProfileBufferFull);
  EXPECT_TRUE(TablesOf(state) == before);
}

TEST(MergeDive, TheRefilledListIsOneDiveShorterWithoutAGap) {
  UnpackedLogbook state;
  SetDives(state, {{}, {}, {30, 1000, 6}, {}, {}});
  // Builds the list once before the merge, so that the second call is a refill; the result is not
  // needed.
  DiveListLines(testing::DecodedState(state), ",");
  ASSERT_EQ(MergeDive(state, 3), MergeResult::Merged);
  const std::vector<std::string> lines = DiveListLines(testing::DecodedState(state), ",");
  ASSERT_EQ(lines.size(), 5u);
  for (int index = 0; index < 4; ++index) {
    // The number printed in each line must match the one computed from its index, here 4 down to
    // 1, since a selected line is turned back into a dive that way.
    EXPECT_EQ(std::stoi(lines[static_cast<std::size_t>(index)].substr(0, 2)),
              DiveOfListIndex(5, index));
  }
  EXPECT_EQ(lines.back(), kSeparatorLine);
}

}  // namespace
}  // namespace yaro
