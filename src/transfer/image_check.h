#pragma once

#include <cstdint>

#include "transfer/shared_state.h"

namespace yaro {

// Sum of the unsigned bytes at offsets 4 to 2047.
std::uint32_t ImageSum(const SharedState& state);

// (byte 2043 AND 0x0F) * 128 + byte 2042.
int EndPointer(const SharedState& state);

// Sets ImageError to false when the image passes the checksum, synchronisation and end pointer
// tests, to true otherwise.
void CheckImage(SharedState& state);

// Makes the checksum bytes 2048 and 2049 match the image, as the device writes them.
void StampChecksum(SharedState& state);

}  // namespace yaro
