#include "image/image_check.h"

namespace yaro {

std::uint32_t ImageSum(const MemoryImage& image) {
  std::uint32_t sum = 0;
  for (std::size_t offset = kChecksumFirst; offset <= kChecksumLast; ++offset) {
    sum += image[offset];
  }
  return sum;
}

// The device multiplies the high part by 128, not 256: bit 7 of the low byte and bit 0 of the
// high part overlap by addition.
int EndPointer(const MemoryImage& image) {
  return (image[kEndPointerHigh] & 0x0F) * 128 + image[kEndPointerLow];
}

// The device subtracts 2 for the low byte and adds 2 for the high byte, each modulo 256.
static std::uint8_t ExpectedChecksumLow(std::uint32_t sum) {
  return static_cast<std::uint8_t>((sum - 2) % 256);
}

static std::uint8_t ExpectedChecksumHigh(std::uint32_t sum) {
  return static_cast<std::uint8_t>((sum / 256 + 2) % 256);
}

bool CheckImage(const MemoryImage& image) {
  const std::uint32_t sum = ImageSum(image);
  const bool checksumLowOk = image[kChecksumLow] == ExpectedChecksumLow(sum);
  const bool checksumHighOk = image[kChecksumHigh] == ExpectedChecksumHigh(sum);
  bool syncOk = true;
  for (std::size_t offset = 0; offset < kSyncBytesEnd; ++offset) {
    syncOk = syncOk && image[offset] == kSyncStored;
  }
  const int endPointer = EndPointer(image);
  const bool endPointerOk = endPointer >= kEndPointerMin && endPointer <= kEndPointerMax;
  return checksumLowOk && checksumHighOk && syncOk && endPointerOk;
}

void StampChecksum(MemoryImage& image) {
  const std::uint32_t sum = ImageSum(image);
  image[kChecksumLow] = ExpectedChecksumLow(sum);
  image[kChecksumHigh] = ExpectedChecksumHigh(sum);
}

}  // namespace yaro
