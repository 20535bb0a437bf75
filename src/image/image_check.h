#pragma once

#include <cstdint>

#include "image/memory_image.h"

namespace yaro {

// Sum of the unsigned bytes at offsets 4 to 2047.
std::uint32_t ImageSum(const MemoryImage& image);

// (byte 2043 AND 0x0F) * 128 + byte 2042.
int EndPointer(const MemoryImage& image);

// True when the image passes the checksum, synchronisation and end pointer tests.
bool CheckImage(const MemoryImage& image);

// Makes the checksum bytes 2048 and 2049 match the image, as the device writes them.
void StampChecksum(MemoryImage& image);

}  // namespace yaro
