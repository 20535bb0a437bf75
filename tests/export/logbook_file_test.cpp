/*
 * These tests build an unpacked logbook state, decode it with DecodedState and compare the bytes
 * LogbookFileBytes returns with worked-out values. The file they expect is a 12-byte header, then
 * for each dive a 52-byte record followed directly by that dive's profile bytes. SetProfiles in
 * this file lays out profiles from position 1; the tests that need other positions fill the buffer
 * by hand or call testing::SetProfiles. Two tests expect a DecodingError with its exact text
 * instead of a file.
 */
#include "export/logbook_file.h"

#include <gtest/gtest.h>

#include "decoding/decoding_error.h"
#include "support/decoded_state.h"
#include "support/dive_builder.h"
#include "support/state_builder.h"

namespace yaro {
namespace {

using testing::DecodedState;
using testing::SetDives;

using testing::DiveEntry;
using Bytes = std::vector<std::uint8_t>;

// Copies n bytes from offset without a bounds check, so offset + n must not exceed the file's
// size.
Bytes Slice(const Bytes& file, std::size_t offset, std::size_t n) {
  return {file.begin() + static_cast<long>(offset), file.begin() + static_cast<long>(offset + n)};
}

// Lays the profiles end to end from position 1, each as a marker and its data bytes. Byte i of
// profile k is k * 16 + i, which shows where a byte in the file came from. For {79, 30} the
// markers stand at 1 and 81 and the first free position is 112.
void SetProfiles(UnpackedLogbook& state, const std::vector<int>& dataLengths) {
  int position = 1;
  state.profileCount = 0;
  for (int length : dataLengths) {
    state.profileStart[++state.profileCount] = position;
    state.profileBuffer[position++] = kProfileMarker;
    for (int i = 0; i < length; ++i) {
      state.profileBuffer[position++] = static_cast<std::uint8_t>(state.profileCount * 16 + i);
    }
  }
  // An end is exclusive: it is the position of the next profile's marker, or for the last profile
  // the first free position.
  for (int k = 1; k < state.profileCount; ++k) {
    state.profileEnd[k] = state.profileStart[k + 1];
  }
  state.profileEnd[state.profileCount] = position;
  state.profileLength = position;
}

TEST(LogbookFileBytes, NoDivesIsTheHeaderAlone) {
  MemoryImage image{};
  UnpackedLogbook state;
  image[2033] = 0x12;
  image[2034] = 0x34;
  image[2035] = 0x56;
  // Bytes 2 to 4 take image bytes 2035, 2034 and 2033, in that reversed order, and bytes 6 and 7
  // hold the dive count, here zero.
  EXPECT_EQ(LogbookFileBytes(DecodedState(state, image)),
            (Bytes{0xA1, 0, 0x56, 0x34, 0x12, 0, 0x00, 0x00, 0x64, 0, 0x14, 0}));
}

TEST(LogbookFileBytes, ProfilesGoWithTheNewestDives) {
  MemoryImage image{};
  UnpackedLogbook state;
  SetDives(state, {{}, {}, {}, {}, {}});
  // Two profiles for five dives go to dives 4 and 5; the three oldest get a byte count of zero.
  SetProfiles(state, {79, 30});
  const Bytes file = LogbookFileBytes(DecodedState(state, image));

  // The sizes count data bytes only: 12 + 260 + 109 = 381, with neither of the two markers
  // included.
  ASSERT_EQ(file.size(), 12u + 5 * 52 + 79 + 30);
  EXPECT_EQ(Slice(file, 6, 2), (Bytes{5, 0}));
  std::size_t offset = 12;
  for (int j = 1; j <= 5; ++j) {
    const Bytes record = Slice(file, offset, 52);
    EXPECT_EQ(record[0], 0xA0);
    EXPECT_EQ(Slice(record, 36, 2), (Bytes{static_cast<std::uint8_t>(j), 0})) << j;
    // Record bytes 50 and 51 hold the profile's byte count, low byte first, and tell how far to
    // skip to the next record.
    const int count = record[50] + 256 * record[51];
    EXPECT_EQ(count, j == 4 ? 79 : j == 5 ? 30 : 0) << j;
    offset += 52;
    if (j == 4) {
      EXPECT_EQ(Slice(file, offset, 2), (Bytes{0x10, 0x11}));  // without the marker
    }
    offset += static_cast<std::size_t>(count);
  }
}

TEST(LogbookFileBytes, ProfileBytesRunFromAfterTheMarkerToBeforeTheNext) {
  MemoryImage image{};
  UnpackedLogbook state;
  SetDives(state, {{}, {}});
  state.profileBuffer[100] = kProfileMarker;
  state.profileBuffer[180] = kProfileMarker;
  for (int position = 101; position <= 179; ++position) {
    state.profileBuffer[position] = static_cast<std::uint8_t>(position);
  }
  // Profile 2 has this single data byte, as its marker is at 180 and its exclusive end at 182.
  state.profileBuffer[181] = 0xEE;  // the last byte of the buffer's data
  state.profileCount = 2;
  state.profileStart[1] = 100;
  state.profileEnd[1] = 180;
  state.profileStart[2] = 180;
  state.profileEnd[2] = 182;  // profileLength
  const Bytes file = LogbookFileBytes(DecodedState(state, image));
  // Positions 101 to 179 are 79 bytes, 0x4F, so the last of them is at index 78 behind the record.
  EXPECT_EQ(Slice(file, 12 + 50, 2), (Bytes{0x4F, 0x00}));
  EXPECT_EQ(file[12 + 52], 101);
  EXPECT_EQ(file[12 + 52 + 78], 179);
  EXPECT_EQ(file.back(), 0xEE);
}

TEST(LogbookFileBytes, MoreProfilesThanDivesPairTheNewest) {
  MemoryImage image{};
  UnpackedLogbook state;
  SetDives(state, {{}, {}});
  // With one profile too many the oldest, of 5 bytes, is left out: dive 1 gets the 6 bytes and
  // dive 2 the 7.
  SetProfiles(state, {5, 6, 7});
  const Bytes file = LogbookFileBytes(DecodedState(state, image));
  ASSERT_EQ(file.size(), 12u + 2 * 52 + 6 + 7);
  EXPECT_EQ(file[12 + 50], 6);
  EXPECT_EQ(file[12 + 52], 0x20);  // profile 2's first data byte
}

TEST(LogbookFileBytes, TheChangedSampleByteReachesTheFile) {
  MemoryImage image{};
  UnpackedLogbook state;
  image[kModelByte] = 0xF4;
  SetDives(state, {{}});
  SetProfiles(state, {40});
  // The flags byte lies 24 positions behind the marker. The marker is at position 1, so this is
  // data byte 23, which the file holds as 0x40.
  state.profileBuffer[1 + 24] = 0x60;
  const Bytes file = LogbookFileBytes(DecodedState(state, image));
  EXPECT_EQ(Slice(file, 12 + 27, 2), (Bytes{1, 0}));
  EXPECT_EQ(file[12 + 52 + 23], 0x40);
  EXPECT_EQ(state.profileBuffer[1 + 24], 0x60) << "the unpacked profile stays as it was";
  EXPECT_EQ(LogbookFileBytes(DecodedState(state, image)), file) << "a second file is the same";
}

// A profile shorter than its first sample takes its flags from the byte behind it, but the
// 0x60 there is the next profile's own and is written as it is.
TEST(LogbookFileBytes, AShortProfileLeavesTheNextProfileAlone) {
  MemoryImage image{};
  UnpackedLogbook state;
  image[kModelByte] = 0xF4;
  SetDives(state, {{}, {}});
  SetProfiles(state, {10, 40});  // the second profile begins at position 12
  // Profile 1 covers positions 1 to 11, so position 25 falls into profile 2, whose data starts at
  // 13. Dive 1 still reads its flags there.
  state.profileBuffer[1 + 24] = 0x60;
  const Bytes file = LogbookFileBytes(DecodedState(state, image));
  EXPECT_EQ(Slice(file, 12 + 27, 2), (Bytes{1, 0}));
  // The second profile follows the header, the first record, its 10 data bytes and the second
  // record.
  const std::size_t second = 12 + 52 + 10 + 52;
  EXPECT_EQ(file[second + (1 + 24) - 13], 0x60);
  Bytes unpacked;
  for (int position = 13; position <= 52; ++position) {
    unpacked.push_back(state.profileBuffer[position]);
  }
  EXPECT_EQ(Slice(file, second, 40), unpacked);
}

TEST(LogbookFileBytes, NitroxFlagsBeyondTheBufferAreAnError) {
  MemoryImage image{};
  UnpackedLogbook state;
  image[kModelByte] = 0xFF;
  SetDives(state, {{123}});  // a time of its own: the profile is not counted
  // The marker at 3390 puts the flags byte at 3414, past the last position 3400.
  testing::SetProfiles(state, {3390}, 3401);
  try {
    LogbookFileBytes(DecodedState(state, image));
    FAIL() << "no error";
  } catch (const DecodingError& error) {
    EXPECT_EQ(std::string(error.what()),
              "Profilposition 3414 liegt außerhalb des Profilspeichers (1 bis 3400)");
  }
  // This model does not read the flags byte, so the same state gives a file, with the 10 data
  // bytes from 3391 to 3400.
  image[kModelByte] = 0x1C;
  EXPECT_EQ(LogbookFileBytes(DecodedState(state, image)).size(), 12u + 52 + 10);
}

TEST(LogbookFileBytes, RecordHoldsTheTemplateAndTheDecodedFields) {
  MemoryImage image{};
  UnpackedLogbook state;
  SetDives(state, {{45, 1953, 725}});
  // A zero here means no air value: bytes 25 and 26 become 0x7FFF and byte 43 becomes 1.
  state.logbookTable[1][6] = 0;
  state.logbookTable[1][11] = 80;
  image[kModelByte] = 0x1C;
  const Bytes record = Slice(LogbookFileBytes(DecodedState(state, image)), 12, 52);
  // Byte 10 is the entry kind, bytes 11 and 12 the interval 725 = 0x02D5, and byte 19 the low byte
  // of the depth 1953 = 0x07A1, whose high byte opens the next slice.
  EXPECT_EQ(Slice(record, 10, 10), (Bytes{1, 0xD5, 0x02, 0, 0xFF, 0x7F, 0, 0xFF, 0x7F, 0xA1}));
  EXPECT_EQ(Slice(record, 20, 7), (Bytes{0x07, 45, 0, 0xD0, 0x07, 0xFF, 0x7F}));
  EXPECT_EQ(record[34], 0x02);
  EXPECT_EQ(record[38], 0x44);
  EXPECT_EQ(Slice(record, 42, 2), (Bytes{0x1C, 1}));
}

// The decoders give any day number; whether the record's three bytes hold it is the file's
// question, and a dive beyond them writes no file.
TEST(LogbookFileBytes, ADayNumberBeyondTheRecordIsRefused) {
  UnpackedLogbook state;
  SetDives(state, {{}});
  constexpr std::int64_t kFarClockOffset = 3'000'000'000'000;  // some 47 500 years of ticks
  const DecodedTransfer decoded = DecodedState(state, {}, kFarClockOffset);
  const std::int64_t dayNumber = decoded.dives.at(0).dayNumber;
  // Guards the test itself: below 2^24 the number would fit the three bytes and no error would be
  // due.
  ASSERT_GE(dayNumber, std::int64_t{1} << 24);
  try {
    LogbookFileBytes(decoded);
    FAIL() << "no error";
  } catch (const DecodingError& error) {
    // The quotient is what would have to go into byte 4, the highest of the three; from 2^24 on it
    // is at least 256.
    EXPECT_EQ(std::string(error.what()), EntryText(1) + "Wert " +
                                             std::to_string(dayNumber / 65536) +
                                             " passt nicht in Byte 4 des Logbuch-Datensatzes");
  }
}

}  // namespace
}  // namespace yaro
