// Offsets and sizes of the dive computer's memory image and of the tables it is unpacked into.
#pragma once

#include <cstddef>
#include <cstdint>

namespace yaro {

inline constexpr std::size_t kImageSize = 2051;

inline constexpr std::size_t kSyncBytesEnd = 3;  // offsets 0, 1, 2 hold the synchronisation bytes
inline constexpr std::uint8_t kSyncStored = 0xAA;
inline constexpr std::uint8_t kSyncOnWire = 0x55;

inline constexpr std::size_t kProfileRingFirst = 4;
inline constexpr std::size_t kProfileRingLast = 1539;
inline constexpr std::size_t kLogbookAreaFirst = 1540;
inline constexpr std::size_t kModelByte = 1984;
inline constexpr std::size_t kSerialNumberFirst = 2033;  // 2033, 2034, 2035
inline constexpr std::size_t kBatteryByte = 2036;
inline constexpr std::size_t kTotalDivesHigh = 2038;
inline constexpr std::size_t kTotalDivesLow = 2039;
inline constexpr std::size_t kProfileCounterByte = 2041;
inline constexpr std::size_t kEndPointerLow = 2042;
inline constexpr std::size_t kEndPointerHigh = 2043;
inline constexpr std::size_t kDeviceClockFirst = 2044;  // 2044 to 2047, big-endian
inline constexpr std::size_t kChecksumLow = 2048;
inline constexpr std::size_t kChecksumHigh = 2049;
inline constexpr std::size_t kChecksumFirst = 4;  // the sum covers offsets 4 to 2047
inline constexpr std::size_t kChecksumLast = 2047;

inline constexpr int kEntryCount = 37;
inline constexpr std::size_t kEntrySize = 12;
inline constexpr int kMaxProfiles = 38;
inline constexpr int kProfileBufferSize = 3400;
inline constexpr int kRingSize = 1536;  // positions indexed for markers

inline constexpr std::uint8_t kProfileMarker = 0xFF;

inline constexpr int kEndPointerMin = 4;
inline constexpr int kEndPointerMax = 1539;

static_assert(kImageSize == 2051);
static_assert(kLogbookAreaFirst + kEntryCount * kEntrySize == kModelByte);
static_assert(kProfileRingLast - kProfileRingFirst + 1 == kRingSize);

// Byte order of the image and of the logbook entries.
inline std::uint32_t ReadBigEndian32(const std::uint8_t* bytes) {
  return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
         (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
}

inline std::uint16_t ReadBigEndian16(const std::uint8_t* bytes) {
  return static_cast<std::uint16_t>((bytes[0] << 8) | bytes[1]);
}

}  // namespace yaro
