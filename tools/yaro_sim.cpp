// yaro-sim: a dive computer on a pseudo-terminal. The first line of its output is the terminal's
// device path; when triggered it sends its memory image the way the device does once the diver
// starts the transfer, at the line's real pace.
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/image_file.h"
#include "platform/system_reason.h"
#include "sample_image.h"
#include "transfer/bit_reverse.h"
#include "transfer/image_layout.h"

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

long Count(const std::string& option, const std::string& text) {
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || value < 0) {
    UsageError(option + " erwartet eine Zahl ab 0, nicht \"" + text + "\"");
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
      const std::string text = value();
      char* end = nullptr;
      options.delay = std::strtod(text.c_str(), &end);
      if (text.empty() || *end != '\0' || *options.delay < 0) {
        UsageError("--delay erwartet Sekunden ab 0, nicht \"" + text + "\"");
      }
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
// bit-reversed back), the trailing bytes. An image cut short ends the transfer there.
std::vector<std::uint8_t> Transfer(const Options& options,
                                   const std::vector<std::uint8_t>& stored) {
  std::vector<std::uint8_t> line;
  unsigned state = 12345;
  while (static_cast<long>(line.size()) < options.noise) {
    state = state * 1103515245u + 12345u;
    const auto noise = static_cast<std::uint8_t>(state >> 16);
    if (noise != yaro::kSyncOnWire) {
      line.push_back(noise);
    }
  }
  long imageBytes = static_cast<long>(stored.size());
  for (const auto& cut : {options.stopAfter, options.hangupAfter}) {
    if (cut) {
      imageBytes = std::min(imageBytes, *cut);
    }
  }
  for (long i = 0; i < imageBytes; ++i) {
    line.push_back(yaro::BitReverseTable[stored[static_cast<std::size_t>(i)]]);
  }
  if (imageBytes == static_cast<long>(stored.size())) {
    line.insert(line.end(), static_cast<std::size_t>(options.trailing), yaro::kSyncOnWire);
  }
  return line;
}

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
SendTimes Send(int master, const std::vector<std::uint8_t>& line, bool fast) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  if (fast) {
    WriteAll(master, line.data(), line.size());
    return {start, Clock::now()};
  }
  SendTimes times{start, start};
  std::size_t sent = 0;
  while (sent < line.size()) {
    const Clock::time_point now = Clock::now();
    const double elapsed = std::chrono::duration<double>(now - start).count();
    const std::size_t due =
        std::min(line.size(), static_cast<std::size_t>(elapsed * kBytesPerSecond) + 1);
    if (sent == 0) {
      times.first = now;
    }
    times.last = now;
    WriteAll(master, line.data() + sent, due - sent);
    sent = due;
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
  const std::vector<std::uint8_t> line = Transfer(options, stored);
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
    std::cerr << "yaro-sim: sende " << line.size() << " Bytes\n";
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
