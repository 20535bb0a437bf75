#include "transfer/reception.h"

#include "transfer/bit_reverse.h"
#include "transfer/errors.h"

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
  news.complete = news.steps > 0 && Complete();
  return news;
}

namespace {

// The loop itself; the count of stored bytes is kept in result as it grows.
void Receive(MemoryImage& image, ReceptionPort& port, ReceptionFrontEnd& frontEnd,
             const CancelRequest& cancel, ReceptionResult& result) {
  frontEnd.ProcessMessages();
  port.FlushInBuffer();
  frontEnd.ResetProgress(0, kProgressMaximum, 1);
  frontEnd.SetStatusText(kStartTransferText);
  frontEnd.Show();
  frontEnd.ProcessMessages();

  bool capturing = false;
  while (result.storedBytes != kImageSize && !cancel.Requested()) {
    if (port.CharReady()) {
      const std::uint8_t c = port.GetChar();
      if (c == kSyncOnWire) {
        capturing = true;
        frontEnd.SetStatusText(kReceivingText);
      }
      if (capturing) {
        image[result.storedBytes++] = BitReverseTable[c];
        frontEnd.StepProgress();
      }
      frontEnd.ProcessMessages();
    } else {
      // Nothing waiting: sleep instead of polling, the messages are processed all the same.
      frontEnd.WaitForByteOrMessage();
    }
  }
}

}  // namespace

ReceptionResult ReceiveImage(MemoryImage& image, ReceptionPort& port, ReceptionFrontEnd& frontEnd,
                             const CancelRequest& cancel,
                             const std::function<LocalDateTime()>& localNow) {
  ReceptionResult result;
  try {
    Receive(image, port, frontEnd, cancel, result);
  } catch (const SerialPortError& error) {
    result.end = ReceptionEnd::Failed;
    result.failure = error.what();
    return result;
  }
  // A cancel pressed while the last byte was processed still counts.
  result.end = cancel.Requested() ? ReceptionEnd::Cancelled : ReceptionEnd::Received;
  result.transferTime = localNow();
  frontEnd.Hide();
  return result;
}

}  // namespace yaro
