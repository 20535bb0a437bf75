/*
 * Gathers the image, the transfer time and the two results derived from them, logbook and clock
 * offset, into one value.
 */
#include "decoding/unpacked_transfer.h"

#include "decoding/device_clock.h"
#include "transfer/unpack.h"

namespace yaro {

UnpackedTransfer UnpackTransfer(const MemoryImage& image, const LocalDateTime& transferTime) {
  UnpackedTransfer transfer;
  transfer.image = image;
  transfer.transferTime = transferTime;
  transfer.logbook = UnpackImage(image);
  transfer.clockOffset = ComputeClockOffset(image, transferTime);
  return transfer;
}

}  // namespace yaro
