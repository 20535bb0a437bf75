// The serial port on the descriptor that its device lock holds, with what the reception needs:
// the line settings, DTR, opening, the receive operations and readyRead. Receive only; RTS is off
// and there is no flow control. No lock of Qt's stands between the diver and the port: the device
// lock alone decides.
#pragma once

#include <termios.h>

#include <QObject>
#include <QSocketNotifier>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "serial/device_lock.h"
#include "serial/serial_port_error.h"
#include "texts/core_text.h"

namespace yaro {

enum class Parity { None, Even, Odd };

class SerialPort final : public QObject {
  Q_OBJECT

 public:
  // Holds up to this many received bytes, more than a whole image.
  static constexpr std::size_t kReadBufferSize = 10000;

  SerialPort();
  ~SerialPort() override;
  SerialPort(const SerialPort&) = delete;
  SerialPort& operator=(const SerialPort&) = delete;

  // The device path. Changing it while the port is open closes it and opens the new device at
  // once.
  void SetPortName(const std::string& device);
  const std::string& PortName() const { return device_; }

  // How the messages of a failed opening name the port, such as COM1; the device path when empty.
  void SetLabel(const std::string& label) { label_ = label; }

  // The line settings are kept while the port is closed and set when it opens.
  void SetBaudRate(std::int32_t baud);
  void SetDataBits(int bits);
  void SetStopBits(int bits);
  void SetParity(Parity parity);

  // Kept while the port is closed and set when it opens; the cable draws its power from it.
  void SetDataTerminalReady(bool on);
  bool IsDataTerminalReady() const { return dtr_; }

  // Opening an open port, or closing a closed one, does nothing. Open throws SerialPortError with
  // the cause when the device cannot be opened: absent, forbidden, or held by another program,
  // also through another link to the same device.
  void Open();
  void Close();
  bool IsOpen() const;

  // The receive operations throw SerialPortError when the port is not open, and once, with the
  // reason, after the line has failed (hang-up, device removed); the port is closed by then. The
  // bytes received before the failure are still handed out first: the failure is reported once
  // they are taken, or when ClearInput drops them.
  // Drops every byte received so far.
  void ClearInput();
  // How many bytes wait.
  std::size_t BytesAvailable();
  // Up to most of the bytes waiting, in their order; none when none wait.
  std::vector<std::uint8_t> Read(std::size_t most);

 signals:
  // Bytes came in, or the port can deliver none any more (the line failed, the port was closed):
  // the next receive operation tells which. Sent from the event loop, or from Close(),
  // never from within a receive operation.
  void readyRead();

 private:
  void OpenDevice();
  void CloseDevice();
  bool ApplyLineSettings();
  void ApplyModemLines();
  void ReadReceived();
  void OnBytesSignalled();
  void CheckUsable();

  std::string device_;
  std::string label_;
  std::int32_t baud_ = 9600;
  int dataBits_ = 8;
  int stopBits_ = 1;
  Parity parity_ = Parity::None;
  bool dtr_ = false;
  DeviceLock lock_;  // the device behind the links and its descriptor, held while the port is open
  termios restored_{};  // the line settings the port found, given back when it closes
  QSocketNotifier notifier_{QSocketNotifier::Read};  // wakes the event loop when bytes arrive
  std::deque<std::uint8_t> received_;                // read from the device, not yet taken
  // Why the line failed, until a receive operation has reported it.
  std::optional<CoreText> failure_;
};

}  // namespace yaro
