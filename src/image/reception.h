// Receiving the memory image: wait for the first 0x55, then store 2051 bytes bit-reversed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "image/memory_image.h"

namespace yaro {

// The full bar stands for 2048 bytes; the last three steps go past it.
inline constexpr int kProgressMaximum = 2048;

// What one feed of bytes brought to the image.
struct ReceptionNews {
  std::size_t taken = 0;      // bytes of the feed used; those behind the 2051st are left over
  int steps = 0;              // bytes stored, one step of the bar each
  bool synchronised = false;  // the first 0x55 came: the status becomes the receiving text
  bool complete = false;      // the 2051st byte came
};

// The reception without a loop or a port: fed the bytes of the line as they come, it drops what
// precedes the first 0x55 and stores 2051 bytes from it on, bit-reversed, into the image. The
// bytes of the image that are not stored yet stay as they were.
class ImageReceiver {
 public:
  explicit ImageReceiver(MemoryImage& image) : image_(image) {}

  ReceptionNews Feed(std::span<const std::uint8_t> bytes);

  std::size_t StoredBytes() const { return stored_; }
  // The most bytes that the image can still take: no feed of this many is left over in part.
  std::size_t Missing() const { return kImageSize - stored_; }
  bool Complete() const { return stored_ == kImageSize; }

 private:
  MemoryImage& image_;
  bool capturing_ = false;
  std::size_t stored_ = 0;
};

}  // namespace yaro
