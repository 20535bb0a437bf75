/*
 * Supplies the two benchmark images and the work that is timed on them, from the image check to
 * the logbook file bytes. Each image carries the dive and profile counts it should unpack to.
 * UnexpectedUnpacking runs the same work once and compares those counts with what came out, so a
 * caller can rule out a wrong image before it starts timing.
 */
#include "work_after_last_byte.h"

#include <algorithm>
#include <exception>
#include <span>
#include <string>
#include <vector>

#include "decoding/device_clock.h"
#include "divelist/dive_list.h"
#include "export/logbook_file.h"
#include "full_image.h"
#include "image/image_check.h"
#include "sample_image.h"
#include "sample_image_builder.h"
#include "transfer/transfer_sequence.h"

namespace yaro::bench {

BenchImage SampleBenchImage() {
  BenchImage image{{}, sample::kTransferTime, 8, 4};
  const std::span<const std::uint8_t> bytes = sample::BundledSampleImage();
  std::copy(bytes.begin(), bytes.end(), image.bytes.begin());
  return image;
}

BenchImage FullBenchImage() {
  return {BuildFullImage(), kFullImageTransferTime, 37, 37};
}

std::size_t WorkAfterLastByte(const BenchImage& image, UnpackedTransfer& transfer) {
  const bool valid = CheckImage(image.bytes);
  transfer = UnpackTransfer(image.bytes, image.transferTime);
  // Decoded for the list, and once more for the file after the list, as the sequence does.
  const std::vector<std::string> lines = DiveListLines(DecodeTransfer(transfer), ",");
  const std::vector<std::uint8_t> file = LogbookFileBytes(DecodeTransfer(transfer));
  // All three results go into the sum, the check as 0 or 1, so that none is left unused. An image
  // that fails the check is still unpacked and decoded.
  return (valid ? 1 : 0) + lines.size() + file.size();
}

std::string UnexpectedUnpacking(const BenchImage& image) {
  UnpackedTransfer transfer;
  try {
    // Run only for the transfer it fills and for what it may throw; the returned size does not
    // matter here.
    WorkAfterLastByte(image, transfer);
  } catch (const std::exception& error) {
    return error.what();
  }
  const UnpackedLogbook& logbook = transfer.logbook;
  if (!CheckImage(image.bytes) || logbook.diveCount != image.dives ||
      logbook.profileCount != image.profiles) {
    return "Abbild ergibt " + std::to_string(logbook.diveCount) + " Tauchgänge und " +
           std::to_string(logbook.profileCount) + " Profile";
  }
  return {};
}

}  // namespace yaro::bench
