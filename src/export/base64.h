// Base64 as the UDDF file carries binary data: the standard alphabet, padded, in one line.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace yaro {

// Three bytes give four letters; "Man" gives "TWFu", "M" gives "TQ==".
std::string Base64Text(std::span<const std::uint8_t> bytes);

}  // namespace yaro
