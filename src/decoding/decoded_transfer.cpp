/*
 * Copies the image, transfer time and clock offset and decodes the dives; an error in one dive
 * leaves no partial result.
 */
#include "decoding/decoded_transfer.h"

#include "decoding/entry_decoders.h"
#include "decoding/serial_number.h"

namespace yaro {

DecodedTransfer DecodeTransfer(const UnpackedTransfer& transfer) {
  DecodedTransfer decoded;
  decoded.image = transfer.image;
  decoded.transferTime = transfer.transferTime;
  decoded.computer.model = ModelByte(transfer.image);
  decoded.computer.serialNumber = SerialNumber(transfer.image);
  decoded.clockOffset = transfer.clockOffset;
  // Needs the model byte set above, since it decides how the air byte is read.
  decoded.dives = DecodeDives(transfer.logbook, transfer.clockOffset, decoded.computer.model);
  return decoded;
}

}  // namespace yaro
