/*
 * Encodes bytes as Base64 by packing up to three into a 24-bit group and cutting it into four
 * sextets.
 */
#include "export/base64.h"

namespace yaro {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

char Letter(std::uint32_t group, int sextet) {
  return kAlphabet[(group >> (18 - 6 * sextet)) & 0x3F];
}

}  // namespace

std::string Base64Text(std::span<const std::uint8_t> bytes) {
  std::string text;
  // Rounds up to whole groups: 4 bytes reserve 8 letters.
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t count = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t group = std::uint32_t{bytes[i]} << 16;
    if (count > 1) {
      group |= std::uint32_t{bytes[i + 1]} << 8;
    }
    if (count > 2) {
      group |= bytes[i + 2];
    }
    for (int sextet = 0; sextet < 4; ++sextet) {
      // One more letter than bytes carries data: a single byte gives two letters, then two "=".
      text += sextet <= static_cast<int>(count) ? Letter(group, sextet) : '=';
    }
  }
  return text;
}

}  // namespace yaro
