// The device keeps its stamps and its clock as big-endian 32-bit values.
#pragma once

#include <cstddef>
#include <cstdint>

namespace yaro::tools {

inline void WriteBigEndian32(std::uint32_t value, std::uint8_t* bytes) {
  for (std::size_t i = 0; i < 4; ++i) {
    bytes[i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
  }
}

}  // namespace yaro::tools
