// The page's reception: the memory image and the core's receiver that the port's chunks feed.
#pragma once

#include "image/memory_image.h"
#include "image/reception.h"

namespace yaro {

class PageReception {
 public:
  PageReception() = default;
  // The receiver writes into this object's image.
  PageReception(const PageReception&) = delete;
  PageReception& operator=(const PageReception&) = delete;

  ImageReceiver& Receiver() { return receiver_; }
  const ImageReceiver& Receiver() const { return receiver_; }
  const MemoryImage& Image() const { return image_; }

 private:
  MemoryImage image_{};
  ImageReceiver receiver_{image_};
};

}  // namespace yaro
