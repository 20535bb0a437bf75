// The image receiver fed an arbitrary byte stream, cut into pieces whose size the first byte
// chooses, against the same stream fed byte by byte: the pieces must not matter, and nothing may
// be out of place.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "image/reception.h"

namespace {

struct Fed {
  yaro::MemoryImage image{};
  yaro::ImageReceiver receiver{image};
  std::size_t taken = 0;
  std::size_t steps = 0;
  int completions = 0;

  void Feed(std::span<const std::uint8_t> piece) {
    const yaro::ReceptionNews news = receiver.Feed(piece);
    taken += news.taken;
    steps += static_cast<std::size_t>(news.steps);
    completions += news.complete ? 1 : 0;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) {
    return 0;
  }
  const std::size_t piece = data[0] == 0 ? 1 : data[0];
  const std::span<const std::uint8_t> stream(data + 1, size - 1);
  Fed inPieces;
  for (std::size_t at = 0; at < stream.size(); at += piece) {
    inPieces.Feed(stream.subspan(at, std::min(piece, stream.size() - at)));
  }
  Fed byteByByte;
  for (std::size_t at = 0; at < stream.size(); ++at) {
    byteByByte.Feed(stream.subspan(at, 1));
  }
  const std::size_t stored = inPieces.receiver.StoredBytes();
  if (inPieces.image != byteByByte.image || stored != byteByByte.receiver.StoredBytes() ||
      inPieces.taken != byteByByte.taken || stored > yaro::kImageSize || inPieces.steps != stored ||
      inPieces.completions != (inPieces.receiver.Complete() ? 1 : 0) ||
      (!inPieces.receiver.Complete() && inPieces.taken != stream.size())) {
    std::abort();
  }
  if (stored > 0 && inPieces.image[0] != yaro::kSyncStored) {
    std::abort();  // a capture starts with the synchronisation byte
  }
  return 0;
}
