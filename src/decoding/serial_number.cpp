/*
 * Reads the three serial number bytes backwards, from the highest offset down.
 */
#include "decoding/serial_number.h"

namespace yaro {

std::array<std::uint8_t, 3> SerialNumber(const MemoryImage& image) {
  return {image[kSerialNumberFirst + 2], image[kSerialNumberFirst + 1], image[kSerialNumberFirst]};
}

}  // namespace yaro
