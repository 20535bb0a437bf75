#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "decoding/dive.h"
#include "image/memory_image.h"
#include "image/unpacked_logbook.h"

namespace yaro {

// What the file takes from the image besides the dives.
struct LogbookFacts {
  std::array<std::uint8_t, 3> serialNumber{};  // most significant first, as SerialNumber gives it
  std::uint8_t model = 0;
};

LogbookFacts LogbookFactsOf(const MemoryImage& image);

// The bytes of the logbook file: the header, then per dive, in the given order, its record and
// profile bytes. The header counts the dives given.
std::vector<std::uint8_t> LogbookFileBytes(const std::vector<Dive>& dives,
                                           const LogbookFacts& facts);

// The file of the dives of the logbook as unpacked from the image and merged: DecodeDives and
// LogbookFactsOf.
std::vector<std::uint8_t> LogbookFileBytes(const MemoryImage& image, const UnpackedLogbook& logbook,
                                           std::int64_t clockOffset);

}  // namespace yaro
