/*
 * Checks how a received memory image is judged: the bit reversal table, the end pointer put
 * together from two bytes, the sum over the image and the verdict on all of it. The image and the
 * verdict both live in a SharedState, which each test builds afresh, so no case depends on
 * another. The verdict cases start from a minimal image that passes and change it in a few bytes,
 * so a failure points to the rule that was touched.
 */
#include "transfer/image_check.h"

#include <gtest/gtest.h>

#include "transfer/bit_reverse.h"

namespace yaro {
namespace {

// The loop alone would also pass for a table that maps each byte to itself; the known bytes rule
// that out. 0x01 to 0x80 and 0xF0 to 0x0F show that the order of the bits turns round.
TEST(BitReverseTable, MapsTheKnownBytesAndIsItsOwnInverse) {
  EXPECT_EQ(BitReverseTable[0x55], 0xAA);
  EXPECT_EQ(BitReverseTable[0xAA], 0x55);
  EXPECT_EQ(BitReverseTable[0x00], 0x00);
  EXPECT_EQ(BitReverseTable[0xFF], 0xFF);
  EXPECT_EQ(BitReverseTable[0x01], 0x80);
  EXPECT_EQ(BitReverseTable[0xF0], 0x0F);
  for (int b = 0; b < 256; ++b) {
    EXPECT_EQ(BitReverseTable[BitReverseTable[b]], b);
  }
}

struct EndPointerCase {
  const char* name;
  std::uint8_t low;
  std::uint8_t high;
  int expected;
};

class EndPointerTest : public ::testing::TestWithParam<EndPointerCase> {};

// The low byte counts in full and only the lower four bits of the high byte count, times 128. 0x10
// and 0xF3 give 16 + 3 * 128 = 400. Bit 7 of the low byte weighs as much as bit 0 of the high one,
// so the parts must be added: 0xFF and 0x01 give 255 + 128 = 383, where an OR would give 255.
TEST_P(EndPointerTest, AddsTheHighPartTimes128) {
  SharedState state;
  state.ImageBuffer[kEndPointerLow] = GetParam().low;
  state.ImageBuffer[kEndPointerHigh] = GetParam().high;
  EXPECT_EQ(EndPointer(state), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, EndPointerTest,
                         ::testing::Values(EndPointerCase{"OverlappingBit", 0xFF, 0x01, 383},
                                           EndPointerCase{"HighNibbleIgnored", 0x10, 0xF3, 400},
                                           EndPointerCase{"Highest", 0x03, 0x0C, 1539}),
                         [](const auto& info) { return std::string(info.param.name); });

// All bytes 0 but the synchronisation bytes, end pointer 100 and its checksum.
SharedState MinimalImage() {
  SharedState state;
  state.ImageBuffer[0] = state.ImageBuffer[1] = state.ImageBuffer[2] = 0xAA;
  state.ImageBuffer[kEndPointerLow] = 100;
  // The sum is 100, from the end pointer alone. The stored low byte is that of the sum less 2, the
  // high byte that of the sum plus 2: 98 and 2.
  state.ImageBuffer[kChecksumLow] = 98;
  state.ImageBuffer[kChecksumHigh] = 2;
  return state;
}

struct CheckCase {
  const char* name;
  // A plain function pointer, so the lambdas of the cases cannot capture anything.
  void (*change)(SharedState&);
  bool passes;
};

class CheckImageTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CheckImageTest, SetsImageError) {
  SharedState state = MinimalImage();
  GetParam().change(state);
  state.ImageError = GetParam().passes;  // the opposite, so that a check that writes nothing fails
  CheckImage(state);
  EXPECT_EQ(state.ImageError, !GetParam().passes);
}

// Makes the sum of a minimal image come out as given, from 100 to 610: the end pointer brings 100,
// offset 10 takes up to 255 of the rest and offset 11 what is left. 256 puts 156 at offset 10 and
// 0 at offset 11. The checksum is left as it was, for the caller to set.
void SetSum(SharedState& state, int sum) {
  state.ImageBuffer[kEndPointerLow] = 100;
  state.ImageBuffer[10] = static_cast<std::uint8_t>(sum - 100 > 255 ? 255 : sum - 100);
  state.ImageBuffer[11] = static_cast<std::uint8_t>(sum - 100 > 255 ? sum - 355 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CheckImageTest,
    ::testing::Values(
        CheckCase{"MinimalImagePasses", [](SharedState&) {}, true},
        CheckCase{"HighByteOneFails", [](SharedState& s) { s.ImageBuffer[2049] = 1; }, false},
        CheckCase{"LowByte100Fails", [](SharedState& s) { s.ImageBuffer[2048] = 100; }, false},
        CheckCase{"Sum256Passes",
                  [](SharedState& s) {
                    SetSum(s, 256);
                    s.ImageBuffer[2048] = 254;
                    s.ImageBuffer[2049] = 3;
                  },
                  true},
        CheckCase{"Sum256WithBorrowFails",
                  [](SharedState& s) {
                    SetSum(s, 256);
                    // The low byte of 256 is 0, and 0 less 2 wraps to 254. The high byte stays 1 +
                    // 2 = 3: nothing is borrowed from it, so the 2 below has to fail.
                    s.ImageBuffer[2048] = 254;
                    s.ImageBuffer[2049] = 2;
                  },
                  false},
        CheckCase{"Sum257Passes",
                  [](SharedState& s) {
                    SetSum(s, 257);
                    s.ImageBuffer[2048] = 255;
                    s.ImageBuffer[2049] = 3;
                  },
                  true},
        CheckCase{"WrongSyncByteFails", [](SharedState& s) { s.ImageBuffer[1] = 0xAB; }, false},
        CheckCase{"EndPointer3Fails",
                  [](SharedState& s) {
                    s.ImageBuffer[kEndPointerLow] = 3;
                    // The end pointer is part of the sum, so the checksum is stamped after it is
                    // changed. Otherwise the case would fail on the checksum and say nothing about
                    // the lowest end pointer allowed, 4.
                    StampChecksum(s);
                  },
                  false},
        CheckCase{"EndPointer4Passes",
                  [](SharedState& s) {
                    s.ImageBuffer[kEndPointerLow] = 4;
                    StampChecksum(s);
                  },
                  true},
        CheckCase{"EndPointer1539Passes",
                  [](SharedState& s) {
                    s.ImageBuffer[kEndPointerLow] = 0x03;
                    s.ImageBuffer[kEndPointerHigh] = 0x0C;
                    StampChecksum(s);
                  },
                  true},
        CheckCase{"EndPointer1540Fails",
                  [](SharedState& s) {
                    // 4 + 12 * 128 = 1540, one past the highest end pointer that passes.
                    s.ImageBuffer[kEndPointerLow] = 0x04;
                    s.ImageBuffer[kEndPointerHigh] = 0x0C;
                    StampChecksum(s);
                  },
                  false},
        CheckCase{"Offset2050IsNotLookedAt", [](SharedState& s) { s.ImageBuffer[2050] = 7; }, true},
        CheckCase{"Offset3IsNotInTheSum", [](SharedState& s) { s.ImageBuffer[3] = 7; }, true},
        CheckCase{"Offset2047IsInTheSum", [](SharedState& s) { s.ImageBuffer[2047] = 7; }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ImageSum, CoversOffsets4To2047) {
  SharedState state;
  state.ImageBuffer.fill(0xFF);
  // 2044 bytes of 255 make 521220, more than 16 bits hold, so the sum must not be cut to the width
  // of the stored checksum. One byte more or less in the range would be off by 255.
  EXPECT_EQ(ImageSum(state), 2044u * 255u);
}

}  // namespace
}  // namespace yaro
