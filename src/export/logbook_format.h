// The logbook file: a 12-byte header, then per dive a 52-byte record and the dive's profile bytes.
// The layout is the encoder's own business: only src/export and its tests include this header.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "decoding/decoding_error.h"
#include "decoding/dive.h"
#include "export/logbook_file.h"

namespace yaro {

inline constexpr std::size_t kHeaderSize = 12;
inline constexpr std::size_t kRecordSize = 52;
inline constexpr std::uint16_t kNoValue = 0x7FFF;

using ExportHeaderBytes = std::array<std::uint8_t, kHeaderSize>;
using ExportRecordBytes = std::array<std::uint8_t, kRecordSize>;

// Header byte offsets.
namespace header {
inline constexpr std::size_t kSerialNumber = 2;  // 3 bytes, most significant first
inline constexpr std::size_t kDiveCount = 6;     // 16-bit
}  // namespace header

// Record byte offsets; 16-bit fields are little-endian.
namespace record {
inline constexpr std::size_t kDayNumber = 2;  // 24-bit
inline constexpr std::size_t kStartMinute = 6;
inline constexpr std::size_t kEntryKind = 10;
inline constexpr std::size_t kSurfaceInterval = 11;
inline constexpr std::size_t kDepth = 19;
inline constexpr std::size_t kDiveTime = 21;
inline constexpr std::size_t kColdestWater = 23;
inline constexpr std::size_t kAirUsed = 25;
inline constexpr std::size_t kProfileFlag1 = 27;
inline constexpr std::size_t kProfileFlag2 = 28;
inline constexpr std::size_t kEntryFlags = 34;
inline constexpr std::size_t kDiveNumber = 36;
inline constexpr std::size_t kModelByte = 42;
inline constexpr std::size_t kAirByteZero = 43;
inline constexpr std::size_t kProfileByteCount = 50;
}  // namespace record

inline constexpr ExportHeaderBytes kExportHeaderTemplate = {0xA1, 0, 0,    0, 0,    0,
                                                            0,    0, 0x64, 0, 0x14, 0};

inline constexpr ExportRecordBytes kExportRecordTemplate = [] {
  ExportRecordBytes bytes{};
  bytes[0] = 0xA0;
  for (std::size_t offset :
       {record::kSurfaceInterval, std::size_t{14}, std::size_t{17}, record::kAirUsed}) {
    bytes[offset] = 0xFF;
    bytes[offset + 1] = 0x7F;
  }
  bytes[38] = 0x44;
  return bytes;
}();

ExportHeaderBytes EncodeHeader(const ComputerData& computer, int diveCount);

// The record of a dive on a computer of the given model, from the template. Throws
// DecodingError for a value that its field cannot hold, and for a nitrox dive whose first-sample
// flags lie outside the profile buffer.
ExportRecordBytes EncodeRecord(const Dive& dive, std::uint8_t model);

// The profile bytes as the file holds them: the nitrox models' first-sample flags 0x60 are
// written as 0x40, as the logbook program reads them.
std::vector<std::uint8_t> EncodeProfile(const DiveProfile& profile, std::uint8_t model);

}  // namespace yaro
