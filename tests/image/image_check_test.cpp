/*
 * Checks the bit reversal table and the rules by which a memory image counts as valid: the end
 * pointer put together from two bytes, the sum over part of the image and the checksum derived
 * from it. The validity cases start from one small image that passes and change a few of its
 * bytes. The end pointer's bytes belong to the sum, so a case that moves the pointer calls
 * StampChecksum afterwards.
 */
#include "image/image_check.h"

#include <gtest/gtest.h>

#include "image/bit_reverse.h"

namespace yaro {
namespace {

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

// Just the lower four bits of the high byte count: 0x10 and 0xF3 give 16 + 3 * 128 = 400. Bit 7 of
// the low byte and bit 0 of the high byte both weigh 128, so the parts are added and not joined
// with OR: 0xFF and 0x01 give 255 + 128 = 383.
TEST_P(EndPointerTest, AddsTheHighPartTimes128) {
  MemoryImage image{};
  image[kEndPointerLow] = GetParam().low;
  image[kEndPointerHigh] = GetParam().high;
  EXPECT_EQ(EndPointer(image), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, EndPointerTest,
                         ::testing::Values(EndPointerCase{"OverlappingBit", 0xFF, 0x01, 383},
                                           EndPointerCase{"HighNibbleIgnored", 0x10, 0xF3, 400},
                                           EndPointerCase{"Highest", 0x03, 0x0C, 1539}),
                         [](const auto& info) { return std::string(info.param.name); });

// All bytes 0 but the synchronisation bytes, end pointer 100 and its checksum.
MemoryImage MinimalImage() {
  MemoryImage image{};
  image[0] = image[1] = image[2] = 0xAA;
  image[kEndPointerLow] = 100;
  // The checksum is formed byte by byte: the sum's low byte minus 2 and its high byte plus 2. The
  // sum is 100 here, hence 98 and 2.
  image[kChecksumLow] = 98;
  image[kChecksumHigh] = 2;
  return image;
}

struct CheckCase {
  const char* name;
  void (*change)(MemoryImage&);
  bool passes;
};

class CheckImageTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CheckImageTest, TellsWhetherTheImageIsValid) {
  MemoryImage image = MinimalImage();
  GetParam().change(image);
  EXPECT_EQ(CheckImage(image), GetParam().passes);
}

// Spreads the sum over the end pointer, offset 10 and, above 355, offset 11. It needs a sum from
// 100 to 610 and zeros in the rest of the summed range. For 256 it stores 156 and 0.
void SetSum(MemoryImage& image, int sum) {
  image[kEndPointerLow] = 100;
  image[10] = static_cast<std::uint8_t>(sum - 100 > 255 ? 255 : sum - 100);
  image[11] = static_cast<std::uint8_t>(sum - 100 > 255 ? sum - 355 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CheckImageTest,
    ::testing::Values(
        CheckCase{"MinimalImagePasses", [](MemoryImage&) {}, true},
        CheckCase{"HighByteOneFails", [](MemoryImage& s) { s[2049] = 1; }, false},
        CheckCase{"LowByte100Fails", [](MemoryImage& s) { s[2048] = 100; }, false},
        CheckCase{"Sum256Passes",
                  [](MemoryImage& s) {
                    SetSum(s, 256);
                    // 256 has the low byte 0 and the high byte 1: 0 - 2 wraps to 254, and 1 + 2 is
                    // 3. The wrap takes nothing from the high byte, which is why the next case is
                    // refused with 2.
                    s[2048] = 254;
                    s[2049] = 3;
                  },
                  true},
        CheckCase{"Sum256WithBorrowFails",
                  [](MemoryImage& s) {
                    SetSum(s, 256);
                    s[2048] = 254;
                    s[2049] = 2;
                  },
                  false},
        CheckCase{"Sum257Passes",
                  [](MemoryImage& s) {
                    SetSum(s, 257);
                    s[2048] = 255;
                    s[2049] = 3;
                  },
                  true},
        CheckCase{"WrongSyncByteFails", [](MemoryImage& s) { s[1] = 0xAB; }, false},
        CheckCase{"EndPointer3Fails",
                  [](MemoryImage& s) {
                    s[kEndPointerLow] = 3;
                    // Makes the checksum right again, so that the pointer below 4 is the one cause
                    // of the failure.
                    StampChecksum(s);
                  },
                  false},
        CheckCase{"EndPointer4Passes",
                  [](MemoryImage& s) {
                    s[kEndPointerLow] = 4;
                    StampChecksum(s);
                  },
                  true},
        CheckCase{"EndPointer1539Passes",
                  [](MemoryImage& s) {
                    s[kEndPointerLow] = 0x03;
                    s[kEndPointerHigh] = 0x0C;
                    StampChecksum(s);
                  },
                  true},
        CheckCase{"EndPointer1540Fails",
                  [](MemoryImage& s) {
                    s[kEndPointerLow] = 0x04;
                    s[kEndPointerHigh] = 0x0C;
                    StampChecksum(s);
                  },
                  false},
        CheckCase{"Offset2050IsNotLookedAt", [](MemoryImage& s) { s[2050] = 7; }, true},
        CheckCase{"Offset3IsNotInTheSum", [](MemoryImage& s) { s[3] = 7; }, true},
        CheckCase{"Offset2047IsInTheSum", [](MemoryImage& s) { s[2047] = 7; }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ImageSum, CoversOffsets4To2047) {
  MemoryImage image{};
  image.fill(0xFF);
  // 4 to 2047 are 2044 offsets. The result, 521220, needs more than 16 bits, so the sum must not
  // be cut to two bytes.
  EXPECT_EQ(ImageSum(image), 2044u * 255u);
}

}  // namespace
}  // namespace yaro
