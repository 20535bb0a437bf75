/*
 * Moves bytes from the port to the image receiver whenever readyRead fires, and turns what the
 * receiver reports into display updates. Start opens the gate for OnReadyRead, and Finish or Fail
 * closes it for good through ended_, so one object serves a single reception. Both fill result_
 * before they emit ended().
 */
#include "serial/port_reception.h"

#include <utility>

namespace yaro {

PortReception::PortReception(SerialPort& port, MemoryImage& image, ReceptionDisplay& display,
                             std::function<LocalDateTime()> localNow,
                             std::chrono::milliseconds silenceLimit)
    : port_(port), receiver_(image), display_(display), localNow_(std::move(localNow)) {
  connect(&port_, &SerialPort::readyRead, this, &PortReception::OnReadyRead);
  silence_.setSingleShot(true);
  silence_.setInterval(silenceLimit);
  connect(&silence_, &QTimer::timeout, this, &PortReception::OnSilence);
}

void PortReception::Start() {
  if (started_ || ended_) {
    return;
  }
  started_ = true;
  try {
    port_.ClearInput();
  } catch (const SerialPortError& error) {
    // ended() is then emitted before Start returns, so listeners must be connected beforehand.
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
      // Nothing waits for now; the next readyRead resumes here. A failed or closed port throws
      // instead.
      if (bytes.empty()) {
        return;
      }
      // ShowNews goes first: it sets synchronised_, without which HeardTheDevice would not start
      // the clock for the bytes that bring the sync.
      ShowNews(receiver_.Feed(bytes));
      HeardTheDevice();
    }
  } catch (const SerialPortError& error) {
    Fail(error);
    return;
  }
  // Must precede Finish, whose ended() may lead a directly connected listener straight to
  // TakeHeldSignals.
  heldSignals_ = std::make_unique<SignalsHeld>();
  Finish(ReceptionEnd::Received);
}

void PortReception::ShowNews(const ReceptionNews& news) {
  if (news.synchronised) {
    synchronised_ = true;
    display_.SetStatusText(CoreText(kReceivingText));
  }
  for (int step = 0; step < news.steps; ++step) {
    display_.StepProgress();
  }
}

// Noise before the first sync byte is no sign that the device has begun.
void PortReception::HeardTheDevice() {
  if (!synchronised_) {
    return;
  }
  if (silent_) {
    silent_ = false;
    display_.ShowSilence(false);
  }
  // Restarts a running timer: with a 5000 ms limit, bytes at 0 s and 3 s put the silence at 8 s.
  silence_.start();
}

void PortReception::OnSilence() {
  if (!ended_) {
    silent_ = true;
    display_.ShowSilence(true);
  }
}

void PortReception::Finish(ReceptionEnd end) {
  ended_ = true;
  silence_.stop();
  result_.end = end;
  result_.storedBytes = receiver_.StoredBytes();
  result_.transferTime = localNow_();
  display_.Hide();
  emit ended();
}

void PortReception::Fail(const SerialPortError& error) {
  ended_ = true;
  silence_.stop();
  result_.end = ReceptionEnd::Failed;
  result_.storedBytes = receiver_.StoredBytes();
  result_.failure = error.Text();
  emit ended();
}

}  // namespace yaro
