// The dive computer's serial number.
#pragma once

#include <array>
#include <cstdint>

#include "image/memory_image.h"

namespace yaro {

// Image offsets 2035, 2034, 2033: the image keeps the number least significant byte first, the
// panel, the logbook header and the UDDF file give it most significant first.
std::array<std::uint8_t, 3> SerialNumber(const MemoryImage& image);

}  // namespace yaro
