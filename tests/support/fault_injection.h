// Faults that the system refuses to make on request, made for a test: a folder that binds root
// too, a file size limit that fails a write at byte N, programs run under such limits, and a
// pseudo-terminal that the test drives as the dive computer.
#pragma once

#include <fcntl.h>
#include <linux/capability.h>
#include <linux/securebits.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "image/bit_reverse.h"
#include "support/child_process.h"
#include "support/private_lock_folder.h"

namespace yaro::testing {

// Root writes into any folder and reads any file; these capabilities are what lets it. Given up
// by the calling thread while the object lives, the permission bits bind it as they bind any
// user; they stay permitted, so that the thread takes them up again afterwards.
class PermissionOverrideGivenUp {
 public:
  PermissionOverrideGivenUp() {
    if (!SetOverride(false)) {
      throw std::runtime_error(std::string("capset: ") + std::strerror(errno));
    }
  }
  ~PermissionOverrideGivenUp() { SetOverride(true); }
  PermissionOverrideGivenUp(const PermissionOverrideGivenUp&) = delete;
  PermissionOverrideGivenUp& operator=(const PermissionOverrideGivenUp&) = delete;

 private:
  static bool SetOverride(bool on) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (::syscall(SYS_capget, &header, data) != 0) {
      return false;
    }
    for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
      __user_cap_data_struct& word = data[capability / 32];
      const std::uint32_t bit = 1u << (capability % 32);
      word.effective = on ? word.effective | (word.permitted & bit) : word.effective & ~bit;
    }
    return ::syscall(SYS_capset, &header, data) == 0;
  }
};

// Whether the calling thread may create a file in the folder; tried, not guessed.
inline bool MayCreateIn(const std::string& folder) {
  const std::string probe = folder + "/.probe";
  const int descriptor = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
  if (descriptor < 0) {
    return false;
  }
  ::close(descriptor);
  ::unlink(probe.c_str());
  return true;
}

// Exit code of a child that could not put its restrictions in place.
inline constexpr int kNotRestricted = 125;

struct Restrictions {
  // Root without any capability: bound by permission bits and by a terminal's exclusive mode.
  bool withoutCapabilities = false;
  // Writing past this many bytes of a file fails with EFBIG, as a full disk fails it.
  std::optional<std::uint64_t> fileSizeLimit;
};

// In a child just forked; returns false, with the reason on the standard error, when a restriction
// cannot be had here.
inline bool Restrict(const Restrictions& restrictions) {
  if (restrictions.fileSizeLimit) {
    // As a shell leaves it: the program itself must turn the signal into a failed write.
    ::signal(SIGXFSZ, SIG_DFL);
    const rlimit limit{*restrictions.fileSizeLimit, *restrictions.fileSizeLimit};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
      return false;
    }
  }
  // Without these bits root would get every capability back on exec.
  if (restrictions.withoutCapabilities && ::geteuid() == 0 &&
      ::prctl(PR_SET_SECUREBITS, SECBIT_NOROOT | SECBIT_NOROOT_LOCKED, 0, 0, 0) != 0) {
    constexpr char reason[] = "no CAP_SETPCAP to give up root's capabilities\n";
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, reason, sizeof reason - 1);
    return false;
  }
  return true;
}

// A program of the build started under the restrictions, its output in pipes.
inline ChildOptions Restricted(const Restrictions& restrictions) {
  ChildOptions options;
  options.beforeExec = [restrictions] {
    if (!Restrict(restrictions)) {
      ::_exit(kNotRestricted);
    }
  };
  return options;
}

// Runs action in a forked child whose file writes fail past limit bytes; returns the message of
// what it threw, empty when it threw nothing. The test must not run other threads meanwhile: the
// child runs ordinary code after the fork.
inline std::string WithFileSizeLimit(std::uint64_t limit, const std::function<void()>& action) {
  int message[2];
  if (::pipe(message) != 0) {
    throw std::runtime_error("pipe");
  }
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(message[0]);
    int code = 0;
    if (!Restrict({.withoutCapabilities = false, .fileSizeLimit = limit})) {
      code = kNotRestricted;
    } else {
      try {
        action();
      } catch (const std::exception& error) {
        const std::string what = error.what();
        [[maybe_unused]] const ssize_t written = ::write(message[1], what.data(), what.size());
        code = 1;
      }
    }
    ::_exit(code);
  }
  ::close(message[1]);
  std::string what;
  char buffer[512];
  ssize_t got = 0;
  while ((got = ::read(message[0], buffer, sizeof buffer)) > 0) {
    what.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(message[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) == kNotRestricted) {
    throw std::runtime_error("the child with the file size limit failed");
  }
  return what;
}

// A pseudo-terminal whose other end the test holds: it plays the dive computer, byte by byte. The
// test keeps the port side open as well, so that the raw line settings stay. Its lock folder is
// its own.
class TestTerminal {
 public:
  TestTerminal() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
      throw std::runtime_error("no pseudo-terminal");
    }
    device_ = ::ptsname(master_);
    port_ = ::open(device_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios settings{};
    if (port_ < 0 || ::tcgetattr(port_, &settings) != 0) {
      throw std::runtime_error("pseudo-terminal " + device_);
    }
    ::cfmakeraw(&settings);
    ::tcsetattr(port_, TCSANOW, &settings);
  }
  ~TestTerminal() {
    ::close(port_);
    if (master_ >= 0) {
      ::close(master_);
    }
  }
  TestTerminal(const TestTerminal&) = delete;
  TestTerminal& operator=(const TestTerminal&) = delete;

  const std::string& device() const { return device_; }
  const PrivateLockFolder& lockFolder() const { return lockFolder_; }
  int master() const { return master_; }
  int port() const { return port_; }  // the test's own descriptor of the port side

  // Sends the bytes at once, waiting while the line's buffer is full.
  void Send(const std::vector<std::uint8_t>& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
      const ssize_t n = ::write(master_, bytes.data() + sent, bytes.size() - sent);
      if (n > 0) {
        sent += static_cast<std::size_t>(n);
      } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
        throw std::runtime_error(std::string("send: ") + std::strerror(errno));
      } else {
        pollfd writable{master_, POLLOUT, 0};
        ::poll(&writable, 1, 1000);
      }
    }
  }

  // True once count bytes wait unread at the port, at most a minute later. Nothing signals a
  // count, so the queue is looked at every millisecond.
  bool WaitUntilQueued(int count) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (std::chrono::steady_clock::now() < deadline) {
      int queued = 0;
      if (::ioctl(port_, TIOCINQ, &queued) == 0 && queued >= count) {
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }

  // True when the receiver has read every byte sent. The terminal hands written bytes on to the
  // port's queue a moment later; a poll that finds the queue empty waits for that hand-over first.
  bool AllTaken() const {
    pollfd input{port_, POLLIN, 0};
    int queued = 0;
    return ::poll(&input, 1, 0) == 0 && ::ioctl(port_, TIOCINQ, &queued) == 0 && queued == 0;
  }

  // The device side goes away, as when the adapter is pulled: the port reads fail from now on,
  // and whatever it had not read yet is lost.
  void HangUp() {
    ::close(master_);
    master_ = -1;
  }

 private:
  PrivateLockFolder lockFolder_;
  int master_ = -1;
  int port_ = -1;
  std::string device_;
};

// What the device puts on the wire for a stored image: every byte bit-reversed back.
inline std::vector<std::uint8_t> OnTheWire(const std::vector<std::uint8_t>& stored) {
  std::vector<std::uint8_t> wire;
  for (const std::uint8_t byte : stored) {
    wire.push_back(BitReverseTable[byte]);
  }
  return wire;
}

// A device that never stops: noise without a single 0x55, then the image, then bytes without
// end, 0x55 among them, until the flood is destroyed. Each byte leaves as soon as the line takes
// it, far faster than a real line.
class Flood {
 public:
  Flood(int master, std::vector<std::uint8_t> image, std::uint64_t noiseBytes)
      : master_(master), image_(std::move(image)), noiseBytes_(noiseBytes) {
    if (::pipe2(stop_, O_CLOEXEC) != 0) {
      throw std::runtime_error("pipe");
    }
    worker_ = std::thread([this] { Run(); });
  }
  ~Flood() {
    [[maybe_unused]] const ssize_t written = ::write(stop_[1], "x", 1);
    worker_.join();
    ::close(stop_[0]);
    ::close(stop_[1]);
  }
  Flood(const Flood&) = delete;
  Flood& operator=(const Flood&) = delete;

  std::uint64_t sent() const { return sent_; }

 private:
  // What follows the bytes sent so far: the rest of the noise, the image, or more flood.
  std::vector<std::uint8_t> Next(bool& imageSent) const {
    if (sent_ < noiseBytes_) {
      std::vector<std::uint8_t> noise(std::min<std::uint64_t>(4096, noiseBytes_ - sent_));
      for (std::size_t i = 0; i < noise.size(); ++i) {
        noise[i] = static_cast<std::uint8_t>(i % 0x55);  // 0x00 to 0x54
      }
      return noise;
    }
    if (!imageSent) {
      imageSent = true;
      return image_;
    }
    return std::vector<std::uint8_t>(4096, 0x55);
  }

  void Run() {
    std::vector<std::uint8_t> pending;
    bool imageSent = false;
    while (true) {
      if (pending.empty()) {
        pending = Next(imageSent);
      }
      pollfd ready[2] = {{master_, POLLOUT, 0}, {stop_[0], POLLIN, 0}};
      if (::poll(ready, 2, -1) < 0 && errno != EINTR) {
        return;
      }
      if (ready[1].revents != 0) {
        return;
      }
      if (ready[0].revents & POLLOUT) {
        const ssize_t n = ::write(master_, pending.data(), pending.size());
        if (n > 0) {
          pending.erase(pending.begin(), pending.begin() + n);
          sent_ += static_cast<std::uint64_t>(n);
        }
      }
    }
  }

  int master_;
  std::vector<std::uint8_t> image_;
  std::uint64_t noiseBytes_;
  int stop_[2] = {-1, -1};
  std::atomic<std::uint64_t> sent_{0};
  std::thread worker_;
};

}  // namespace yaro::testing
