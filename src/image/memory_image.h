// The dive computer's memory as received: 2051 bytes, each stored bit-reversed.
#pragma once

#include <array>
#include <cstdint>

#include "image/image_layout.h"

namespace yaro {

using MemoryImage = std::array<std::uint8_t, kImageSize>;

}  // namespace yaro
