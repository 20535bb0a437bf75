#include "serial/port_reception.h"

#include <utility>

namespace yaro {

PortReception::PortReception(SerialPort& port, MemoryImage& image, ReceptionDisplay& display,
                             std::function<LocalDateTime()> localNow)
    : port_(port), receiver_(image), display_(display), localNow_(std::move(localNow)) {
  connect(&port_, &SerialPort::readyRead, this, &PortReception::OnReadyRead);
}

void PortReception::Start() {
  if (started_ || ended_) {
    return;
  }
  started_ = true;
  try {
    port_.ClearInput();
  } catch (const SerialPortError& error) {
    Fail(error);
    return;
  }
  display_.ResetProgress(0, kProgressMaximum, 1);
  display_.SetStatusText(CoreText(kStartTransferText));
  display_.Show();
}

void PortReception::Cancel() {
  if (!ended_) {
    Finish(ReceptionEnd::Cancelled);
  }
}

// Never more than the image still takes, so that what follows it waits at the port for the next
// reception to discard.
void PortReception::OnReadyRead() {
  if (!started_ || ended_) {
    return;
  }
  try {
    while (!receiver_.Complete()) {
      const std::vector<std::uint8_t> bytes = port_.Read(receiver_.Missing());
      if (bytes.empty()) {
        return;
      }
      ShowNews(receiver_.Feed(bytes));
    }
  } catch (const SerialPortError& error) {
    Fail(error);
    return;
  }
  heldSignals_ = std::make_unique<SignalsHeld>();
  Finish(ReceptionEnd::Received);
}

void PortReception::ShowNews(const ReceptionNews& news) {
  if (news.synchronised) {
    display_.SetStatusText(CoreText(kReceivingText));
  }
  for (int step = 0; step < news.steps; ++step) {
    display_.StepProgress();
  }
}

void PortReception::Finish(ReceptionEnd end) {
  ended_ = true;
  result_.end = end;
  result_.storedBytes = receiver_.StoredBytes();
  result_.transferTime = localNow_();
  display_.Hide();
  emit ended();
}

void PortReception::Fail(const SerialPortError& error) {
  ended_ = true;
  result_.end = ReceptionEnd::Failed;
  result_.storedBytes = receiver_.StoredBytes();
  result_.failure = error.Text();
  emit ended();
}

}  // namespace yaro
