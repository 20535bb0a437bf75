// One reception from an open serial port, run by the program's event loop: each readyRead of the
// port is fed to the image receiver, and the display shows what it brought. Nothing here waits or
// lets messages in; the reception ends by its 2051st byte, a port error, or Cancel. From the
// 2051st byte on, the signals that would end the program are held, since the image is then only
// in memory: the transfer lets them go once the archive has it.
#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>

#include "files/removed_on_signal.h"
#include "image/reception.h"
#include "serial/serial_port.h"
#include "transfer/reception_display.h"

namespace yaro {

class PortReception final : public QObject {
  Q_OBJECT

 public:
  // The bytes go into image; those of it not stored stay as they were. Once the device has begun
  // to send, silenceLimit without a byte is shown as a silence; the reception waits on.
  PortReception(SerialPort& port, MemoryImage& image, ReceptionDisplay& display,
                std::function<LocalDateTime()> localNow,
                std::chrono::milliseconds silenceLimit = kSilenceLimit);

  static constexpr std::chrono::milliseconds kSilenceLimit{5000};

  // Drops what the port received before, resets the bar and shows the prompt to start the
  // transfer on the device. A port error ends the reception at once as Failed, nothing shown.
  void Start();
  // The diver's wish to end it, also before it starts: Cancelled, unless it has ended already.
  void Cancel();

  bool Ended() const { return ended_; }
  // Final once Ended: the transfer time is taken as it ends, unless it failed; the display is
  // hidden then, and stays as it is after a failure.
  const ReceptionResult& Result() const { return result_; }
  // After a reception that Received: the signals held since its last byte, for whoever keeps the
  // image; they arrive when it lets them go (or when the reception goes, if nobody takes them).
  std::unique_ptr<SignalsHeld> TakeHeldSignals() { return std::move(heldSignals_); }

 signals:
  void ended();

 private:
  void OnReadyRead();
  void ShowNews(const ReceptionNews& news);
  void Finish(ReceptionEnd end);
  void Fail(const SerialPortError& error);
  // Bytes have come: the silence, if any, is over, and its clock starts again.
  void HeardTheDevice();
  void OnSilence();

  SerialPort& port_;
  ImageReceiver receiver_;
  ReceptionDisplay& display_;
  std::function<LocalDateTime()> localNow_;
  QTimer silence_;
  bool synchronised_ = false;
  bool silent_ = false;
  bool started_ = false;
  bool ended_ = false;
  ReceptionResult result_;
  std::unique_ptr<SignalsHeld> heldSignals_;
};

}  // namespace yaro
