#pragma once

#include <array>
#include <cstdint>

namespace yaro {

// Entry b is b with its eight bits in reverse order; the only conversion of received bytes.
inline constexpr std::array<std::uint8_t, 256> BitReverseTable = [] {
  std::array<std::uint8_t, 256> table{};
  for (unsigned b = 0; b < 256; ++b) {
    unsigned reversed = 0;
    for (unsigned bit = 0; bit < 8; ++bit) {
      if (b & (1u << bit)) {
        reversed |= 0x80u >> bit;
      }
    }
    table[b] = static_cast<std::uint8_t>(reversed);
  }
  return table;
}();

}  // namespace yaro
