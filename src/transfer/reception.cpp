#include "transfer/reception.h"

#include "transfer/bit_reverse.h"

namespace yaro {

void ReceiveImage(SharedState& state, ReceptionPort& port, ReceptionFrontEnd& frontEnd,
                  const std::function<LocalDateTime()>& localNow) {
  frontEnd.ProcessMessages();
  port.FlushInBuffer();
  frontEnd.ResetProgress(0, kProgressMaximum, 1);
  frontEnd.SetLabel1(kStartTransferText);
  frontEnd.Show();
  frontEnd.ProcessMessages();

  state.ReceivedCount = 0;
  // A cancel pressed while the window came up must not be undone by the reset above.
  if (state.TransferAborted) {
    Button1Click(state);
  }
  bool capturing = false;
  const auto imageSize = static_cast<std::int32_t>(kImageSize);
  while (state.ReceivedCount != imageSize) {
    if (port.CharReady()) {
      const std::uint8_t c = port.GetChar();
      if (c == kSyncOnWire) {
        capturing = true;
        frontEnd.SetLabel1(kReceivingText);
      }
      if (capturing) {
        ++state.ReceivedCount;
        state.ImageBuffer[static_cast<std::size_t>(state.ReceivedCount - 1)] = BitReverseTable[c];
        frontEnd.StepProgress();
      }
      frontEnd.ProcessMessages();
    } else {
      // Nothing waiting: sleep instead of polling, the messages are processed all the same.
      frontEnd.WaitForByteOrMessage();
    }
  }

  state.TransferTime = localNow();
  frontEnd.Hide();
}

void Button1Click(SharedState& state) {
  state.ReceivedCount = static_cast<std::int32_t>(kImageSize);
  state.TransferAborted = true;
}

}  // namespace yaro
