/*
 * Wraps a QSerialPort for reading and reports its failures as SerialPortError. Settings may be
 * made before opening; Open claims the device's lock, opens the device and then sets the modem
 * lines. A broken line is noticed in OnError, called by Qt's signal, which stores the bytes
 * already received and a failure text. CharReady and GetChar hand out those bytes first; after
 * them CheckUsable throws the stored failure.
 */
#include "platform/serial_port.h"

#include "transfer/errors.h"

namespace yaro {

namespace {

QSerialPort::DataBits ToQt(int bits) {
  return static_cast<QSerialPort::DataBits>(bits);
}

QSerialPort::Parity ToQt(Parity parity) {
  switch (parity) {
    case Parity::Even:
      return QSerialPort::EvenParity;
    case Parity::Odd:
      return QSerialPort::OddParity;
    case Parity::None:
      break;
  }
  return QSerialPort::NoParity;
}

}  // namespace

SerialPort::SerialPort() : port_(std::make_unique<QSerialPort>()) {
  port_->setReadBufferSize(kInSize);
  port_->setFlowControl(QSerialPort::NoFlowControl);
  QObject::connect(port_.get(), &QSerialPort::errorOccurred,
                   [this](QSerialPort::SerialPortError error) { OnError(error); });
}

SerialPort::~SerialPort() {
  // The connected lambda holds this, so it is cut off before the members are destroyed; an error
  // reported while the port closes would otherwise reach a dying object.
  port_->disconnect();
}

void SerialPort::SetPortName(const std::string& device) {
  if (device == device_) {
    return;
  }
  device_ = device;
  // An open port moves to the new device at once. When Open throws, the port stays closed and
  // keeps the new name.
  if (IsOpen()) {
    Close();
    Open();
  }
}

void SerialPort::SetBaud(std::int32_t baud) {
  if (port_->baudRate() != baud && !port_->setBaudRate(baud)) {
    throw SerialPortError("Der Port " + device_ + " nimmt die Baudrate " + std::to_string(baud) +
                          " nicht an.");
  }
}

void SerialPort::SetDataBits(int bits) {
  // Checked before ToQt casts the number: 9 would become an enum value that Qt does not have.
  const bool known = bits >= QSerialPort::Data5 && bits <= QSerialPort::Data8;
  if (!known || (port_->dataBits() != ToQt(bits) && !port_->setDataBits(ToQt(bits)))) {
    throw SerialPortError("Der Port " + device_ + " nimmt " + std::to_string(bits) +
                          " Datenbits nicht an.");
  }
}

void SerialPort::SetStopBits(int bits) {
  // Anything but 2 becomes OneStop here, so known must turn away a value such as 3.
  const QSerialPort::StopBits stopBits = bits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop;
  const bool known = bits == 1 || bits == 2;
  if (!known || (port_->stopBits() != stopBits && !port_->setStopBits(stopBits))) {
    throw SerialPortError("Der Port " + device_ + " nimmt " + std::to_string(bits) +
                          " Stoppbits nicht an.");
  }
}

void SerialPort::SetParity(Parity parity) {
  if (port_->parity() != ToQt(parity) && !port_->setParity(ToQt(parity))) {
    throw SerialPortError("Der Port " + device_ + " nimmt die Parität nicht an.");
  }
}

void SerialPort::SetDTR(bool on) {
  if (on == dtr_) {
    return;
  }
  // Remembered while the port is closed; Open passes it on through ApplyModemLines.
  dtr_ = on;
  if (IsOpen()) {
    ApplyModemLines();
  }
}

void SerialPort::SetOpen(bool open) {
  if (open == IsOpen()) {
    return;
  }
  if (open) {
    Open();
  } else {
    Close();
  }
}

bool SerialPort::IsOpen() const {
  return port_->isOpen();
}

void SerialPort::Open() {
  DeviceLock lock = DeviceLock::Claim(device_, label_);
  // Named after the device, not the link, so that Qt's lock file is the same for every link.
  port_->setPortName(QString::fromStdString(lock.Device()));
  if (!port_->open(QIODevice::ReadOnly)) {
    // Read before clearError, which resets the error state.
    const std::string reason = port_->errorString().toStdString();
    port_->clearError();
    throw SerialPortError(PortWithDevice(label_, lock.Device()) +
                          " lässt sich nicht öffnen: " + reason + ".");
  }
  // Taken over only now, so that a failed open leaves lock_ as it was.
  lock_ = std::move(lock);
  // What an earlier broken connection left behind must not appear in the new one.
  failure_.clear();
  receivedBeforeFailure_.clear();
  ApplyModemLines();
}

void SerialPort::Close() {
  // The device is closed before its lock is released, so that the next holder does not meet a port
  // still in use.
  port_->close();
  lock_.Release();
}

// DTR on and RTS off power the interface cable. A pseudo-terminal has no modem lines; the port
// works without them.
void SerialPort::ApplyModemLines() {
  const auto check = [this](bool done) {
    if (done) {
      return;
    }
    if (port_->error() != QSerialPort::UnsupportedOperationError) {
      throw SerialPortError("Der Port " + device_ + " lässt DTR und RTS nicht setzen: " +
                            port_->errorString().toStdString());
    }
    port_->clearError();
  };
  check(port_->setDataTerminalReady(dtr_));
  check(port_->setRequestToSend(false));
}

void SerialPort::OnError(QSerialPort::SerialPortError error) {
  // Other errors are left to the call that caused them, as ApplyModemLines does with its own.
  // IsOpen passes over repeats after the closing.
  if ((error == QSerialPort::ReadError || error == QSerialPort::ResourceError) && IsOpen()) {
    // A broken line keeps reporting; closing it once makes the next opening start afresh. Closing
    // discards Qt's buffer, yet what arrived before the hang-up is the device's data all the
    // same: an adapter pulled right after the last byte still delivered a whole image.
    const QByteArray received = port_->readAll();
    receivedBeforeFailure_.insert(receivedBeforeFailure_.end(), received.begin(), received.end());
    failure_ = "Die Verbindung über " + device_ + " ist abgebrochen.";
    Close();
  }
}

void SerialPort::CheckUsable() {
  if (!failure_.empty()) {
    // Copied and cleared before the throw, so that the failure is reported once. It goes before
    // the IsOpen test because OnError has closed the port, and the general message would hide the
    // cause.
    const std::string failure = failure_;
    failure_.clear();
    throw SerialPortError(failure);
  }
  if (!IsOpen()) {
    throw SerialPortError("Der Port " + device_ + " ist nicht geöffnet.");
  }
}

void SerialPort::FlushInBuffer() {
  // Dropped before CheckUsable, so that old bytes are gone even when it throws.
  receivedBeforeFailure_.clear();
  CheckUsable();
  port_->clear(QSerialPort::Input);
}

bool SerialPort::CharReady() {
  // Still true on a closed port while rescued bytes remain.
  if (!receivedBeforeFailure_.empty()) {
    return true;
  }
  CheckUsable();
  return port_->bytesAvailable() > 0;
}

std::uint8_t SerialPort::GetChar() {
  // With three bytes rescued, three calls return them in order and the fourth throws the failure.
  if (!receivedBeforeFailure_.empty()) {
    const std::uint8_t c = receivedBeforeFailure_.front();
    receivedBeforeFailure_.pop_front();
    return c;
  }
  CheckUsable();
  char c = 0;
  // Does not wait for a byte; ask CharReady first.
  if (!port_->getChar(&c)) {
    throw SerialPortError("Am Port " + device_ + " wartet kein Byte.");
  }
  // A plain char may be signed: the byte 0xF0 must come back as 240, not -16.
  return static_cast<std::uint8_t>(c);
}

}  // namespace yaro
