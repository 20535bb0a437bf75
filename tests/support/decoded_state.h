// A logbook state built by a test, decoded as a transfer of the given image would be.
#pragma once

#include <cstdint>

#include "decoding/decoded_transfer.h"

namespace yaro::testing {

inline DecodedTransfer DecodedState(const UnpackedLogbook& state, const MemoryImage& image = {},
                                    std::int64_t clockOffset = 0) {
  return DecodeTransfer({image, {}, clockOffset, state});
}

}  // namespace yaro::testing
