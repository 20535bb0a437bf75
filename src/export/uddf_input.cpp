#include "export/uddf_input.h"

#include "decoding/entry_decoders.h"
#include "decoding/serial_number.h"
#include "divelist/computer_info.h"

namespace yaro {

UddfInput UddfInputOf(const UnpackedTransfer& transfer, const std::string& programVersion) {
  const MemoryImage& image = transfer.image;
  const LocalDateTime& t = transfer.transferTime;
  UddfInput input;
  input.dives = DecodeDives(transfer.logbook, transfer.clockOffset, ModelByte(image));
  input.modelName = ComputerInfo(image, transfer.logbook.DiveCount, transfer.transferTime).model;
  input.serialNumber = SerialNumber(image);
  input.transferTime = {t.year, t.month, t.day, t.hour, t.minute, t.second};
  input.programVersion = programVersion;
  return input;
}

}  // namespace yaro
