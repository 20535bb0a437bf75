#include "transfer/transfer_sequence.h"

#include <vector>

#include "decoding/device_clock.h"
#include "export/logbook_file.h"
#include "transfer/errors.h"
#include "transfer/image_check.h"
#include "transfer/unpack.h"

namespace yaro {

namespace {

TransferOutcome WriteLogbook(const UnpackedTransfer& transfer, const std::string& logPath,
                             TransferFrontEnd& frontEnd) {
  const std::vector<std::uint8_t> bytes =
      LogbookFileBytes(transfer.image, transfer.logbook, transfer.clockOffset);
  try {
    frontEnd.WriteFile(logPath, bytes);
  } catch (const FileExistsError&) {
    // Another program put a file there while the list was open; it stays as it is.
    return {TransferEnd::FileExists, ""};
  } catch (const FileCreateError& error) {
    return {TransferEnd::FileNotCreated, error.what()};
  } catch (const FileAccessError& error) {
    return {TransferEnd::FileNotWritten, error.what()};
  }
  return {TransferEnd::Written, ""};
}

}  // namespace

UnpackedTransfer UnpackTransfer(const MemoryImage& image, const LocalDateTime& transferTime) {
  UnpackedTransfer transfer;
  transfer.image = image;
  transfer.transferTime = transferTime;
  transfer.logbook = UnpackImage(image);
  transfer.clockOffset = ComputeClockOffset(image, transferTime);
  return transfer;
}

TransferOutcome RunTransferSequence(const MemoryImage& image, const LocalDateTime& transferTime,
                                    const std::string& logPath, TransferFrontEnd& frontEnd) {
  if (!CheckImage(image)) {
    return {TransferEnd::ImageInvalid, ""};
  }
  UnpackedTransfer transfer = UnpackTransfer(image, transferTime);
  const bool writes = !logPath.empty();
  // Only now, after the device has sent its data.
  if (writes && frontEnd.FileExists(logPath)) {
    return {TransferEnd::FileExists, ""};
  }
  if (frontEnd.ShowDiveList(transfer) == DiveListResult::Cancelled) {
    return {TransferEnd::ListCancelled, ""};
  }
  return writes ? WriteLogbook(transfer, logPath, frontEnd)
                : TransferOutcome{TransferEnd::Listed, ""};
}

}  // namespace yaro
