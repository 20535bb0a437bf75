/*
 * Stores received bytes into the image and keeps its state between feeds, so a transmission may
 * arrive split at any point.
 */
#include "image/reception.h"

#include "image/bit_reverse.h"

namespace yaro {

ReceptionNews ImageReceiver::Feed(std::span<const std::uint8_t> bytes) {
  ReceptionNews news;
  for (const std::uint8_t c : bytes) {
    if (Complete()) {
      break;
    }
    ++news.taken;
    if (c == kSyncOnWire && !capturing_) {
      capturing_ = true;
      news.synchronised = true;
    }
    if (capturing_) {
      image_[stored_++] = BitReverseTable[c];
      ++news.steps;
    }
  }
  // Requires a byte stored by this feed, so feeding a full image does not report completion again.
  news.complete = news.steps > 0 && Complete();
  return news;
}

}  // namespace yaro
