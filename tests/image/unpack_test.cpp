/*
 * Checks how a memory image becomes a logbook with its dive profiles. LinearizeProfiles unrolls
 * the ring into profileBuffer and sets profileLength, and IndexProfiles then finds where the
 * profiles in that copy start and end. CountDives sets diveCount, and SortLogbook orders that many
 * entries, so it has to run second. ProfileOfDive joins both sides by their two counts. The steps
 * share one UnpackedLogbook, whose tables and buffer are used from index 1.
 */
#include "image/unpack.h"

#include <gtest/gtest.h>

#include <vector>

#include "logbook_entry_builder.h"

namespace yaro {
namespace {

using tools::SetStamp;

// The inverse of EndPointer: 1539 is split into 3 and 12, since 3 + 12 * 128 = 1539.
MemoryImage ImageWithEndPointer(int p) {
  MemoryImage image{};
  image[kEndPointerLow] = static_cast<std::uint8_t>(p % 128);
  image[kEndPointerHigh] = static_cast<std::uint8_t>(p / 128);
  // Every ring byte tells its own offset, so the copy's order is visible.
  for (std::size_t offset = 4; offset <= 1543; ++offset) {
    // The values stay at 250 or below, so no filled byte is taken for a marker; the case without
    // markers depends on that.
    image[offset] = static_cast<std::uint8_t>(offset % 251);
  }
  return image;
}

struct LinearizeCase {
  const char* name;
  int endPointer;
  std::vector<int> markers;
  std::vector<std::pair<int, int>> copied;  // image offset ranges in copy order
};

class LinearizeProfilesTest : public ::testing::TestWithParam<LinearizeCase> {};

TEST_P(LinearizeProfilesTest, UnrollsTheRingFromTheFirstMarker) {
  const LinearizeCase& c = GetParam();
  MemoryImage image = ImageWithEndPointer(c.endPointer);
  for (int marker : c.markers) {
    // Set before the expectation is read from the image, as the markers are copied too.
    image[static_cast<std::size_t>(marker)] = kProfileMarker;
  }
  UnpackedLogbook state;
  LinearizeProfiles(image, state);

  std::vector<std::uint8_t> expected;
  for (auto [from, to] : c.copied) {
    for (int offset = from; offset <= to; ++offset) {
      expected.push_back(image[static_cast<std::size_t>(offset)]);
    }
  }
  std::vector<std::uint8_t> copied;
  // The copy starts at position 1, and profileLength is one past its end, so an empty copy has the
  // length 1.
  for (int position = 1; position < state.profileLength; ++position) {
    copied.push_back(state.profileBuffer[position]);
  }
  EXPECT_EQ(copied, expected);
  EXPECT_EQ(state.profileLength, static_cast<int>(expected.size()) + 1);
}

// The copy ends at the end pointer plus 4, so at 104 for 100. A marker at 200 wins over one at 50:
// the copy runs to 1539 and goes on at 4. One at 1539 is passed over, and with no other behind the
// end the search goes on from 4, so 50 gives 50 to 104. A marker at 103 copies two bytes, one at
// 104 goes round the whole ring. For 1539 the end is 1543, past the ring.
INSTANTIATE_TEST_SUITE_P(
    Cases, LinearizeProfilesTest,
    ::testing::Values(LinearizeCase{"ForwardScanWraps", 100, {50, 200}, {{200, 1539}, {4, 104}}},
                      LinearizeCase{"WrapScanOnly", 100, {50}, {{50, 104}}},
                      LinearizeCase{"MarkerAtFirstForwardOffset", 100, {103}, {{103, 104}}},
                      LinearizeCase{
                          "MarkerAtEndOffsetCopiedTwice", 100, {104}, {{104, 1539}, {4, 104}}},
                      LinearizeCase{"ForwardScanSkipsOffset1539", 100, {1539, 60}, {{60, 104}}},
                      LinearizeCase{"NoForwardScanFrom1536", 1536, {4}, {{4, 1540}}},
                      LinearizeCase{"WrapScanRunsIntoLogbookArea", 1539, {1541}, {{1541, 1543}}},
                      LinearizeCase{"NoMarkerCopiesNothing", 100, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The profile length is the first free position: the bytes copied plus one.
TEST(LinearizeProfiles, TheLengthIsOnePastTheLastCopiedByte) {
  MemoryImage forward = ImageWithEndPointer(100);
  forward[50] = forward[200] = kProfileMarker;
  UnpackedLogbook forwardCopy;
  LinearizeProfiles(forward, forwardCopy);
  // 200 to 1539 are 1340 bytes and 4 to 104 are 101, together 1441, plus one.
  EXPECT_EQ(forwardCopy.profileLength, 1442);

  MemoryImage wrap = ImageWithEndPointer(100);
  wrap[50] = kProfileMarker;
  UnpackedLogbook wrapCopy;
  LinearizeProfiles(wrap, wrapCopy);
  EXPECT_EQ(wrapCopy.profileLength, 56);

  MemoryImage tight = ImageWithEndPointer(100);
  tight[103] = kProfileMarker;
  UnpackedLogbook tightCopy;
  LinearizeProfiles(tight, tightCopy);
  EXPECT_EQ(tightCopy.profileLength, 3);
}

TEST(LinearizeProfiles, ClearsWhatAnEarlierTransferLeft) {
  MemoryImage image = ImageWithEndPointer(100);
  image[103] = kProfileMarker;
  UnpackedLogbook state;
  state.profileBuffer[500] = kProfileMarker;  // left by a longer earlier copy
  LinearizeProfiles(image, state);
  // The new copy has just two bytes, with its marker at position 1. The old marker at 500 must be
  // gone by now, or it could count as a second profile.
  IndexProfiles(state);
  EXPECT_EQ(state.profileCount, 1);
  EXPECT_EQ(state.profileBuffer[500], 0);
}

TEST(CountDivesAndSortLogbook, StopAtTheFirstEmptyEntryAndSortOldestFirst) {
  UnpackedLogbook state;
  // The fourth stamp is 0 and marks an empty entry, so three dives count; the 7 and the 1 behind
  // it are neither counted nor moved.
  const std::uint32_t stamps[] = {5, 3, 9, 0, 7, 1};
  for (int k = 1; k <= 6; ++k) {
    SetStamp(state.logbookTable[k], stamps[k - 1]);
    state.logbookTable[k][0] = static_cast<std::uint8_t>(k);  // tells the entries apart
  }
  CountDives(state);
  SortLogbook(state);
  EXPECT_EQ(state.diveCount, 3);
  EXPECT_EQ(EntryTimeStamp(state.logbookTable[1]), 3u);
  EXPECT_EQ(EntryTimeStamp(state.logbookTable[2]), 5u);
  EXPECT_EQ(EntryTimeStamp(state.logbookTable[3]), 9u);
  EXPECT_EQ(state.logbookTable[1][0], 2);  // whole entries move
  EXPECT_EQ(EntryTimeStamp(state.logbookTable[5]), 7u);
  EXPECT_EQ(EntryTimeStamp(state.logbookTable[6]), 1u);
}

TEST(CountDives, AllEntriesUsed) {
  UnpackedLogbook state;
  for (int k = 1; k <= kEntryCount; ++k) {
    SetStamp(state.logbookTable[k], static_cast<std::uint32_t>(k));
  }
  // No entry is empty here, so the count has to stop at the end of the table and not at a zero
  // stamp.
  CountDives(state);
  EXPECT_EQ(state.diveCount, 37);
}

TEST(SortLogbook, ComparesStampsUnsignedAndKeepsEqualOnesInOrder) {
  UnpackedLogbook state;
  // Read as a signed number this stamp would be negative and sort first; it must come last.
  SetStamp(state.logbookTable[1], 0x80000000u);
  SetStamp(state.logbookTable[2], 0x7FFFFFFFu);
  SetStamp(state.logbookTable[3], 0x7FFFFFFFu);
  state.logbookTable[2][0] = 2;
  state.logbookTable[3][0] = 3;
  // SortLogbook takes the number of entries from diveCount, which is set by hand here in place of
  // a call to CountDives.
  state.diveCount = 3;
  SortLogbook(state);
  EXPECT_EQ(EntryTimeStamp(state.logbookTable[1]), 0x7FFFFFFFu);
  EXPECT_EQ(state.logbookTable[1][0], 2);
  EXPECT_EQ(state.logbookTable[2][0], 3);
  EXPECT_EQ(EntryTimeStamp(state.logbookTable[3]), 0x80000000u);
}

TEST(IndexProfiles, FindsMarkersAndEnds) {
  UnpackedLogbook state;
  state.profileBuffer[1] = state.profileBuffer[40] = state.profileBuffer[90] = kProfileMarker;
  state.profileBuffer[1537] = kProfileMarker;  // beyond the ring's size: not a profile
  state.profileLength = 120;
  IndexProfiles(state);
  ASSERT_EQ(state.profileCount, 3);
  EXPECT_EQ(state.profileStart[1], 1);
  EXPECT_EQ(state.profileStart[2], 40);
  EXPECT_EQ(state.profileStart[3], 90);
  // A profile ends where the next one starts and the last one at profileLength, so an end is one
  // past the profile's last byte.
  EXPECT_EQ(state.profileEnd[1], 40);
  EXPECT_EQ(state.profileEnd[2], 90);
  EXPECT_EQ(state.profileEnd[3], 120);
}

TEST(IndexProfiles, KeepsTheNewest38OfMoreMarkers) {
  UnpackedLogbook state;
  for (int position = 1; position <= 400; position += 10) {  // 40 markers
    state.profileBuffer[position] = kProfileMarker;
  }
  state.profileLength = 410;
  IndexProfiles(state);
  ASSERT_EQ(state.profileCount, 38);
  // The 40 markers lie at 1, 11, 21 and so on up to 391. Two are too many, so those at 1 and 11
  // drop out and the numbering starts at 21.
  EXPECT_EQ(state.profileStart[1], 21);
  EXPECT_EQ(state.profileStart[38], 391);
  EXPECT_EQ(state.profileEnd[38], 410);
}

TEST(IndexProfiles, NoMarkerWritesNoEnd) {
  UnpackedLogbook state;
  // A leftover value that must survive: the ends are meaningful just up to profileCount, so nobody
  // may read this one when the count is 0.
  state.profileEnd[1] = 77;
  state.profileLength = 1;
  IndexProfiles(state);
  EXPECT_EQ(state.profileCount, 0);
  EXPECT_EQ(state.profileEnd[1], 77);
}

struct PairingCase {
  const char* name;
  int diveCount;
  int profileCount;
  std::vector<int> profiles;  // profile of dives 1..diveCount
};

class ProfileOfDiveTest : public ::testing::TestWithParam<PairingCase> {};

// The profile is the dive's number minus (diveCount - profileCount), or 0 for none when that is
// below 1. With 5 dives and 2 profiles, dive 4 gets 4 - 3 = 1; with 3 dives and 5 profiles, dive 1
// gets 1 + 2 = 3.
TEST_P(ProfileOfDiveTest, ProfilesBelongToTheNewestDives) {
  UnpackedLogbook state;
  state.diveCount = GetParam().diveCount;
  state.profileCount = GetParam().profileCount;
  std::vector<int> profiles;
  for (int j = 1; j <= state.diveCount; ++j) {
    profiles.push_back(ProfileOfDive(state, j));
  }
  EXPECT_EQ(profiles, GetParam().profiles);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProfileOfDiveTest,
                         ::testing::Values(PairingCase{"FewerProfiles", 5, 2, {0, 0, 0, 1, 2}},
                                           PairingCase{"AsManyProfiles", 3, 3, {1, 2, 3}},
                                           PairingCase{
                                               "MoreProfilesSkipTheOldest", 3, 5, {3, 4, 5}},
                                           PairingCase{"NoProfiles", 2, 0, {0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace yaro
