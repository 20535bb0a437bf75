// yaro-sim: a dive computer on a pseudo-terminal. The first line of its output is the terminal's
// device path; when triggered it sends its memory image the way the device does once the diver
// starts the transfer, at the line's real pace.
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "files/image_file.h"
#include "files/system_reason.h"
#include "image/bit_reverse.h"
#include "image/image_layout.h"
#include "sample_image.h"

namespace {

constexpr const char* kUsage =
    "Aufruf: yaro-sim [IMAGE] [--delay S] [--fast] [--noise N] [--stop-after N]\n"
    "                 [--hangup-after N] [--trailing N] [--repeat]\n"
    "\n"
    "Gibt als erste Zeile den Gerätepfad eines Pseudo-Terminals aus und sendet dort das\n"
    "Speicherabbild IMAGE (2051 Bytes, wie gespeichert; ohne IMAGE das mitgelieferte Beispiel),\n"
    "sobald Enter gedrückt wird oder --delay S Sekunden vergangen sind.\n"
    "  --fast            ohne das Tempo der Leitung (19200 Baud, etwa 1920 Bytes je Sekunde)\n"
    "  --noise N         vorher N Störbytes, nie 0x55\n"
    "  --stop-after N    nur die ersten N Bytes des Abbilds, danach Stille\n"
    "  --hangup-after N  nach N Bytes des Abbilds auflegen (das Terminal schließen) und enden\n"
    "  --trailing N      nach dem Abbild N weitere Bytes 0x55\n"
    "  --repeat          bei jedem weiteren Auslöser noch einmal senden\n"
    "Ende mit Strg+C oder SIGTERM.\n";

constexpr double kBytesPerSecond = 19200.0 / 10.0;  // 8N1: ten bits a byte

// The longest delay that the wait for the trigger can hold, in whole milliseconds of an int.
constexpr double kLongestDelaySeconds = INT_MAX / 1000;

struct Options {
  std::string image;
  std::optional<double> delay;
  bool fast = false;
  long noise = 0;
  std::optional<long> stopAfter;
  std::optional<long> hangupAfter;
  long trailing = 0;
  bool repeat = false;
};

[[noreturn]] void Fail(const std::string& message) {
  std::cerr << "yaro-sim: " << message << "\n";
  std::exit(1);
}

[[noreturn]] void UsageError(const std::string& message) {
  std::cerr << "yaro-sim: " << message << "\n\n" << kUsage;
  std::exit(2);
}

// Decimal digits only, no sign or blank, within a long.
long Count(const std::string& option, const std::string& text) {
  long value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  const bool digitsOnly = !text.empty() && text[0] >= '0' && text[0] <= '9' && stop == end;
  if (!digitsOnly || error != std::errc()) {
    UsageError(option + " erwartet eine Zahl von 0 bis " + std::to_string(LONG_MAX) + ", nicht \"" +
               text + "\"");
  }
  return value;
}

double Seconds(const std::string& text) {
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  const bool plainNumber = !text.empty() && text[0] >= '0' && text[0] <= '9' &&
                           text.find_first_not_of("0123456789.") == std::string::npos &&
                           *end == '\0';
  if (!plainNumber || !std::isfinite(value) || value > kLongestDelaySeconds) {
    UsageError("--delay erwartet Sekunden von 0 bis " +
               std::to_string(static_cast<long>(kLongestDelaySeconds)) + ", nicht \"" + text +
               "\"");
  }
  return value;
}

Options Parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    const auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        UsageError(argument + " erwartet einen Wert");
      }
      return argv[++i];
    };
    if (argument == "--help" || argument == "-h") {
      std::cout << kUsage;
      std::exit(0);
    } else if (argument == "--delay") {
      options.delay = Seconds(value());
    } else if (argument == "--fast") {
      options.fast = true;
    } else if (argument == "--noise") {
      options.noise = Count(argument, value());
    } else if (argument == "--stop-after") {
      options.stopAfter = Count(argument, value());
    } else if (argument == "--hangup-after") {
      options.hangupAfter = Count(argument, value());
    } else if (argument == "--trailing") {
      options.trailing = Count(argument, value());
    } else if (argument == "--repeat") {
      options.repeat = true;
    } else if (argument.starts_with("-") || !options.image.empty()) {
      UsageError("Unerwartetes Argument \"" + argument + "\"");
    } else {
      options.image = argument;
    }
  }
  // Beyond this the count of bytes on the line would not fit in a long.
  if (options.noise > LONG_MAX - static_cast<long>(yaro::kImageSize) - options.trailing) {
    UsageError("--noise und --trailing zusammen sind mehr Bytes, als yaro-sim senden kann");
  }
  return options;
}

std::vector<std::uint8_t> StoredImage(const std::string& path) {
  if (path.empty()) {
    const auto sample = yaro::sample::BundledSampleImage();
    return {sample.begin(), sample.end()};
  }
  try {
    const auto image = yaro::ReadImageFile(path);
    return {image.begin(), image.end()};
  } catch (const yaro::FileAccessError& error) {
    Fail(error.what());
  }
}

// What one transfer puts on the line: noise, the image as the device sends it (each stored byte
// bit-reversed back), the trailing bytes. An image cut short ends the transfer there. Made as it
// is sent, a piece at a time, so that any count of noise or trailing bytes fits in memory.
class TransferLine {
 public:
  TransferLine(const Options& options, const std::vector<std::uint8_t>& stored)
      : stored_(stored), noise_(options.noise), imageBytes_(static_cast<long>(stored.size())) {
    for (const auto& cut : {options.stopAfter, options.hangupAfter}) {
      if (cut) {
        imageBytes_ = std::min(imageBytes_, *cut);
      }
    }
    trailing_ = imageBytes_ == static_cast<long>(stored.size()) ? options.trailing : 0;
  }

  // The parse refuses counts whose sum a long cannot hold.
  long Size() const { return noise_ + imageBytes_ + trailing_; }

  // Fills the buffer with the next bytes; fewer, or none, at the end of the line.
  std::size_t Next(std::span<std::uint8_t> buffer) {
    std::size_t filled = 0;
    for (; filled < buffer.size() && position_ < Size(); ++filled, ++position_) {
      buffer[filled] = ByteAtPosition();
    }
    return filled;
  }

 private:
  std::uint8_t ByteAtPosition() {
    if (position_ < noise_) {
      return NextNoise();
    }
    const long inImage = position_ - noise_;
    if (inImage < imageBytes_) {
      return yaro::BitReverseTable[stored_[static_cast<std::size_t>(inImage)]];
    }
    return yaro::kSyncOnWire;
  }

  // Never the sync byte, which would start the image early.
  std::uint8_t NextNoise() {
    while (true) {
      noiseState_ = noiseState_ * 1103515245u + 12345u;
      const auto noise = static_cast<std::uint8_t>(noiseState_ >> 16);
      if (noise != yaro::kSyncOnWire) {
        return noise;
      }
    }
  }

  const std::vector<std::uint8_t>& stored_;
  long noise_;
  long imageBytes_;
  long trailing_ = 0;
  long position_ = 0;
  unsigned noiseState_ = 12345;
};

void WriteAll(int fd, const std::uint8_t* bytes, std::size_t count) {
  while (count > 0) {
    const ssize_t written = ::write(fd, bytes, count);
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      Fail(std::string("Schreiben auf das Terminal: ") + yaro::SystemReason(errno));
    }
    bytes += written;
    count -= static_cast<std::size_t>(written);
  }
}

// When the first and the last byte of a transfer went onto the line.
struct SendTimes {
  std::chrono::steady_clock::time_point first;
  std::chrono::steady_clock::time_point last;
};

// Paced: every byte leaves when the line would have carried it.
SendTimes Send(int master, TransferLine& line, bool fast) {
  using Clock = std::chrono::steady_clock;
  std::array<std::uint8_t, 65536> piece{};
  const Clock::time_point start = Clock::now();
  if (fast) {
    while (const std::size_t count = line.Next(piece)) {
      WriteAll(master, piece.data(), count);
    }
    return {start, Clock::now()};
  }
  SendTimes times{start, start};
  long sent = 0;
  while (sent < line.Size()) {
    const Clock::time_point now = Clock::now();
    const double elapsed = std::chrono::duration<double>(now - start).count();
    const long due = std::min(line.Size(), static_cast<long>(elapsed * kBytesPerSecond) + 1);
    if (sent == 0) {
      times.first = now;
    }
    times.last = now;
    while (sent < due) {
      const auto wanted = static_cast<std::size_t>(std::min<long>(due - sent, piece.size()));
      const std::size_t count = line.Next(std::span(piece.data(), wanted));
      WriteAll(master, piece.data(), count);
      sent += static_cast<long>(count);
    }
    std::this_thread::sleep_until(
        start + std::chrono::duration_cast<Clock::duration>(
                    std::chrono::duration<double>(static_cast<double>(sent) / kBytesPerSecond)));
  }
  return times;
}

double ClockSeconds(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double>(t.time_since_epoch()).count();
}

// Waits for Enter on the standard input or for the delay, whichever comes first. Without either
// (no delay, input at its end) it waits until the program is ended.
class Trigger {
 public:
  explicit Trigger(std::optional<double> delay) : delay_(delay) {}

  void Wait() {
    while (pendingPresses_ == 0) {
      const int timeout = delay_ ? static_cast<int>(*delay_ * 1000.0) : -1;
      pollfd input{STDIN_FILENO, POLLIN, 0};
      const int ready = ::poll(&input, inputOpen_ ? 1 : 0, timeout);
      if (ready == 0) {
        return;
      }
      if (ready < 0) {
        continue;
      }
      ReadPresses();
    }
    --pendingPresses_;
  }

 private:
  void ReadPresses() {
    char buffer[256];
    const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (got <= 0) {
      inputOpen_ = false;
      return;
    }
    for (ssize_t i = 0; i < got; ++i) {
      pendingPresses_ += buffer[i] == '\n' ? 1 : 0;
    }
  }

  std::optional<double> delay_;
  bool inputOpen_ = true;
  int pendingPresses_ = 0;
};

struct Terminal {
  int master = -1;
  int slave = -1;
  std::string path;
};

// The simulator keeps the slave side open itself, so that its raw settings stay and what it sends
// before the receiver opens the port waits there, as in a real port's buffer.
Terminal OpenTerminal() {
  Terminal terminal;
  terminal.master = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (terminal.master < 0 || ::grantpt(terminal.master) != 0 || ::unlockpt(terminal.master) != 0) {
    Fail(std::string("kein Pseudo-Terminal: ") + yaro::SystemReason(errno));
  }
  terminal.path = ::ptsname(terminal.master);
  terminal.slave = ::open(terminal.path.c_str(), O_RDWR | O_NOCTTY);
  termios settings{};
  if (terminal.slave < 0 || ::tcgetattr(terminal.slave, &settings) != 0) {
    Fail(terminal.path + ": " + yaro::SystemReason(errno));
  }
  ::cfmakeraw(&settings);
  ::cfsetspeed(&settings, B19200);
  ::tcsetattr(terminal.slave, TCSANOW, &settings);
  return terminal;
}

// A hang-up discards what the receiver has not read yet; it should come after the bytes sent.
// A receiver that reads nothing is given a few seconds. The terminal hands written bytes on to its
// input queue a moment later; a poll that finds the queue empty first waits for that hand-over,
// so an empty queue after it means the receiver has taken everything.
void WaitUntilTaken(int slave) {
  for (int attempt = 0; attempt < 5000; ++attempt) {
    pollfd input{slave, POLLIN, 0};
    int waiting = 0;
    if (::poll(&input, 1, 0) == 0 && (::ioctl(slave, TIOCINQ, &waiting) != 0 || waiting == 0)) {
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = Parse(argc, argv);
  const std::vector<std::uint8_t> stored = StoredImage(options.image);
  std::signal(SIGPIPE, SIG_IGN);

  const Terminal terminal = OpenTerminal();
  std::cout << terminal.path << std::endl;

  Trigger trigger(options.delay);
  bool sending = true;
  while (true) {
    trigger.Wait();
    if (!sending) {
      continue;
    }
    TransferLine line(options, stored);
    std::cerr << "yaro-sim: sende " << line.Size() << " Bytes\n";
    const SendTimes times = Send(terminal.master, line, options.fast);
    // On the monotonic clock, so that a benchmark can time the receiver from the first byte.
    std::cerr << "yaro-sim: erstes Byte bei " << std::fixed << std::setprecision(6)
              << ClockSeconds(times.first) << " s, letztes bei " << ClockSeconds(times.last)
              << " s (steady_clock)" << std::endl;
    if (options.hangupAfter) {
      WaitUntilTaken(terminal.slave);
      std::cerr << "yaro-sim: lege auf\n";
      ::close(terminal.master);
      ::close(terminal.slave);
      return 0;
    }
    sending = options.repeat && !options.stopAfter;
  }
}
