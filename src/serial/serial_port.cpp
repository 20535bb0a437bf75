#include "serial/serial_port.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "files/system_reason.h"
#include "texts/errors.h"

namespace yaro {

namespace {

// B0, which no line runs at, for a rate the terminal interface does not name.
speed_t Speed(std::int32_t baud) {
  switch (baud) {
    case 1200:
      return B1200;
    case 2400:
      return B2400;
    case 4800:
      return B4800;
    case 9600:
      return B9600;
    case 19200:
      return B19200;
    case 38400:
      return B38400;
    case 57600:
      return B57600;
    case 115200:
      return B115200;
    default:
      return B0;
  }
}

tcflag_t CharacterSize(int bits) {
  switch (bits) {
    case 5:
      return CS5;
    case 6:
      return CS6;
    case 7:
      return CS7;
    default:
      return CS8;
  }
}

}  // namespace

SerialPort::SerialPort() {
  QObject::connect(&notifier_, &QSocketNotifier::activated, this, &SerialPort::OnBytesSignalled);
}

SerialPort::~SerialPort() {
  CloseDevice();
}

void SerialPort::SetPortName(const std::string& device) {
  if (device == device_) {
    return;
  }
  device_ = device;
  if (IsOpen()) {
    CloseDevice();
    OpenDevice();
  }
}

void SerialPort::SetBaudRate(std::int32_t baud) {
  const std::int32_t before = baud_;
  baud_ = baud;
  if (Speed(baud) == B0 || !ApplyLineSettings()) {
    baud_ = before;
    throw SerialPortError(
        CoreText(MarkedText("yaro::CoreTexts", "Der Port %1 nimmt die Baudrate %2 nicht an."),
                 {device_, std::to_string(baud)}));
  }
}

void SerialPort::SetDataBits(int bits) {
  const int before = dataBits_;
  dataBits_ = bits;
  if (bits < 5 || bits > 8 || !ApplyLineSettings()) {
    dataBits_ = before;
    throw SerialPortError(
        CoreText(MarkedText("yaro::CoreTexts", "Der Port %1 nimmt %2 Datenbits nicht an."),
                 {device_, std::to_string(bits)}));
  }
}

void SerialPort::SetStopBits(int bits) {
  const int before = stopBits_;
  stopBits_ = bits;
  if ((bits != 1 && bits != 2) || !ApplyLineSettings()) {
    stopBits_ = before;
    throw SerialPortError(
        CoreText(MarkedText("yaro::CoreTexts", "Der Port %1 nimmt %2 Stoppbits nicht an."),
                 {device_, std::to_string(bits)}));
  }
}

void SerialPort::SetParity(Parity parity) {
  const Parity before = parity_;
  parity_ = parity;
  if (!ApplyLineSettings()) {
    parity_ = before;
    throw SerialPortError(CoreText(
        MarkedText("yaro::CoreTexts", "Der Port %1 nimmt die Parität nicht an."), {device_}));
  }
}

void SerialPort::SetDataTerminalReady(bool on) {
  if (on == dtr_) {
    return;
  }
  dtr_ = on;
  if (IsOpen()) {
    ApplyModemLines();
  }
}

void SerialPort::Open() {
  if (!IsOpen()) {
    OpenDevice();
  }
}

void SerialPort::Close() {
  if (!IsOpen()) {
    return;
  }
  CloseDevice();
  received_.clear();
  // A reception waiting for bytes learns that none will come.
  emit readyRead();
}

bool SerialPort::IsOpen() const {
  return lock_.Descriptor() >= 0;
}

void SerialPort::OpenDevice() {
  lock_ = DeviceLock::Claim(device_, label_);
  const int descriptor = lock_.Descriptor();
  const std::string port = PortWithDevice(label_, lock_.Device());
  received_.clear();
  failure_.reset();
  try {
    if (::tcgetattr(descriptor, &restored_) != 0 || !ApplyLineSettings()) {
      const int error = errno;
      throw SerialPortError(
          CoreText(MarkedText("yaro::CoreTexts", "%1 lässt sich nicht öffnen: %2."),
                   {port, SystemReasonText(error)}));
    }
#ifdef TIOCEXCL
    // Keeps out every later program but root's, which the device lock's check refuses.
    ::ioctl(descriptor, TIOCEXCL);
#endif
    ApplyModemLines();
  } catch (...) {
    CloseDevice();
    throw;
  }
  notifier_.setSocket(descriptor);
  notifier_.setEnabled(true);
}

void SerialPort::CloseDevice() {
  if (!IsOpen()) {
    return;
  }
  notifier_.setEnabled(false);
  const int descriptor = lock_.Descriptor();
  ::tcsetattr(descriptor, TCSANOW, &restored_);
#ifdef TIOCNXCL
  ::ioctl(descriptor, TIOCNXCL);
#endif
  lock_.Release();
}

// Raw bytes, the asked character format and rate, no flow control. Without O_NONBLOCK's EAGAIN
// for an empty line, a read of 0 bytes would not tell the hang-up apart: hence VMIN 1. True as
// well while the port is closed: the settings wait for the opening.
bool SerialPort::ApplyLineSettings() {
  if (!IsOpen()) {
    return true;
  }
  termios settings{};
  if (::tcgetattr(lock_.Descriptor(), &settings) != 0) {
    return false;
  }
  ::cfmakeraw(&settings);
  settings.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
  settings.c_cflag |= CLOCAL | CREAD | CharacterSize(dataBits_);
  if (parity_ != Parity::None) {
    settings.c_cflag |= PARENB | (parity_ == Parity::Odd ? PARODD : 0);
  }
  if (stopBits_ == 2) {
    settings.c_cflag |= CSTOPB;
  }
  settings.c_iflag &= ~(IXON | IXOFF | IXANY);
  settings.c_cc[VMIN] = 1;
  settings.c_cc[VTIME] = 0;
  return ::cfsetispeed(&settings, Speed(baud_)) == 0 &&
         ::cfsetospeed(&settings, Speed(baud_)) == 0 &&
         ::tcsetattr(lock_.Descriptor(), TCSANOW, &settings) == 0;
}

// DTR on and RTS off power the interface cable. A pseudo-terminal has no modem lines; the port
// works without them.
void SerialPort::ApplyModemLines() {
  const int dtr = TIOCM_DTR;
  const int rts = TIOCM_RTS;
  const int descriptor = lock_.Descriptor();
  if (::ioctl(descriptor, dtr_ ? TIOCMBIS : TIOCMBIC, &dtr) == 0 &&
      ::ioctl(descriptor, TIOCMBIC, &rts) == 0) {
    return;
  }
  const int error = errno;
  if (error != ENOTTY && error != EINVAL) {
    throw SerialPortError(
        CoreText(MarkedText("yaro::CoreTexts", "Der Port %1 lässt DTR und RTS nicht setzen: %2."),
                 {device_, SystemReasonText(error)}));
  }
}

// Takes what the device has sent, as much as the buffer holds. While the buffer is full the
// notifier rests, or the event loop would wake again and again for bytes it cannot take.
void SerialPort::ReadReceived() {
  std::uint8_t chunk[4096];
  while (IsOpen() && received_.size() < kReadBufferSize) {
    const std::size_t room = std::min(sizeof chunk, kReadBufferSize - received_.size());
    const ssize_t got = ::read(lock_.Descriptor(), chunk, room);
    if (got > 0) {
      received_.insert(received_.end(), chunk, chunk + got);
    } else if (got < 0 && errno == EAGAIN) {
      break;
    } else if (got == 0 || errno != EINTR) {
      // A broken line keeps reporting; closing it once makes the next opening start afresh. What
      // arrived before the hang-up is the device's data all the same: an adapter pulled right
      // after the last byte still delivered a whole image.
      failure_ = CoreText(MarkedText("yaro::CoreTexts", "Die Verbindung über %1 ist abgebrochen."),
                          {device_});
      CloseDevice();
    }
  }
  if (IsOpen()) {
    notifier_.setEnabled(received_.size() < kReadBufferSize);
  }
}

void SerialPort::OnBytesSignalled() {
  ReadReceived();
  if (!received_.empty() || failure_) {
    emit readyRead();
  }
}

void SerialPort::CheckUsable() {
  if (failure_) {
    const CoreText failure = *failure_;
    failure_.reset();
    throw SerialPortError(failure);
  }
  if (!IsOpen()) {
    throw SerialPortError(
        CoreText(MarkedText("yaro::CoreTexts", "Der Port %1 ist nicht geöffnet."), {device_}));
  }
}

void SerialPort::ClearInput() {
  received_.clear();
  CheckUsable();
  ::tcflush(lock_.Descriptor(), TCIFLUSH);
}

std::size_t SerialPort::BytesAvailable() {
  if (received_.empty()) {
    ReadReceived();
  }
  if (received_.empty()) {
    CheckUsable();
  }
  return received_.size();
}

std::vector<std::uint8_t> SerialPort::Read(std::size_t most) {
  if (received_.empty()) {
    ReadReceived();
  }
  if (received_.empty()) {
    CheckUsable();
  }
  const auto end =
      received_.begin() + static_cast<std::ptrdiff_t>(std::min(most, received_.size()));
  std::vector<std::uint8_t> bytes(received_.begin(), end);
  received_.erase(received_.begin(), end);
  return bytes;
}

}  // namespace yaro
