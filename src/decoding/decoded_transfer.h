// The transfer as every output takes it: the dives decoded once from the logbook as the merges
// left it, with what the list, the logbook file and the UDDF file need of the computer.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "decoding/dive.h"
#include "decoding/unpacked_transfer.h"
#include "image/local_date_time.h"
#include "image/memory_image.h"

namespace yaro {

// The computer's data besides the logbook.
struct ComputerData {
  std::uint8_t model = 0;                      // the model byte
  std::array<std::uint8_t, 3> serialNumber{};  // most significant first, as SerialNumber gives it
};

struct DecodedTransfer {
  MemoryImage image{};  // as received, for the files that carry it
  LocalDateTime transferTime{};
  ComputerData computer{};
  std::int64_t clockOffset = 0;
  std::vector<Dive> dives;  // 1 to diveCount, oldest first
};

// Decodes every dive of the transfer (DecodeDives). Throws DecodingError for a dive that cannot
// be decoded.
DecodedTransfer DecodeTransfer(const UnpackedTransfer& transfer);

}  // namespace yaro
