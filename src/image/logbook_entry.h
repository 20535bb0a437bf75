// The device's logbook entry, byte by byte, and the layout of the profiles in its ring.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "image/image_layout.h"

namespace yaro {

using LogbookEntry = std::array<std::uint8_t, kEntrySize>;

// Byte offsets within a logbook entry.
namespace entry {
inline constexpr std::size_t kFlags = 0;
inline constexpr std::size_t kDiveTime = 1;   // minutes, two BCD digits; hundreds in the flags
inline constexpr std::size_t kDepthHigh = 2;  // 2 and 3 big-endian, 125/512 cm a unit
inline constexpr std::size_t kDepthLow = 3;
inline constexpr std::size_t kIntervalHours = 4;    // two BCD digits
inline constexpr std::size_t kIntervalMinutes = 5;  // two BCD digits
inline constexpr std::size_t kAirUsed = 6;          // bar; 0 for none
inline constexpr std::size_t kStampFirst = 7;       // 7 to 10, big-endian half-second ticks
inline constexpr std::size_t kColdestWater = 11;    // quarter degrees Celsius

// Bits of the flags byte.
inline constexpr std::uint8_t kKind3Bit = 0x80;
inline constexpr std::uint8_t kKind2Bit = 0x40;
inline constexpr std::uint8_t kHundredMinutesBit = 0x04;
inline constexpr std::uint8_t kHasIntervalBit = 0x02;
}  // namespace entry

static_assert(entry::kColdestWater + 1 == kEntrySize);

// A profile in the ring: its 0xFF marker, a header, then one 7-byte group per minute holding three
// 2-byte depth samples and one further byte. Offsets count the data bytes behind the marker.
namespace profile {
inline constexpr int kFirstSample = 22;
inline constexpr int kFirstSampleFromMarker = kFirstSample + 1;
inline constexpr int kSampleSize = 2;
inline constexpr int kSamplesPerGroup = 3;
inline constexpr int kGroupTail = 1;  // the further byte behind the samples
inline constexpr int kGroupSize = kSamplesPerGroup * kSampleSize + kGroupTail;
// The first sample's second byte, whose low bits the nitrox models use as flags.
inline constexpr int kFirstSampleSecondByte = kFirstSample + 1;
// Header bytes behind the marker that a merge leaves out of the newer profile.
inline constexpr int kMergeSkippedHeader = 21;
}  // namespace profile

static_assert(profile::kGroupSize == 7);

// A depth sample's ten bits, in steps of 0.15625 m: the first byte is the high eight, the top two
// bits of the second the low two.
inline constexpr int DepthSteps(std::uint8_t high, std::uint8_t low) {
  return 4 * high + (low >> 6);
}

}  // namespace yaro
