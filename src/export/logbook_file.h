#pragma once

#include <cstdint>
#include <vector>

#include "decoding/decoded_transfer.h"

namespace yaro {

// The bytes of the logbook file: the header, then per dive, oldest first, its record and profile
// bytes. Throws DecodingError for a value that its record field cannot hold.
std::vector<std::uint8_t> LogbookFileBytes(const DecodedTransfer& transfer);

}  // namespace yaro
