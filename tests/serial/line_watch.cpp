// Takes the place of the C library's ioctl, tcgetattr and tcsetattr in the test program, for Qt
// SerialPort's calls as well as the test's own.
#include "serial/line_watch.h"

#include <dlfcn.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <mutex>
#include <optional>
#include <stdexcept>

namespace {

std::atomic<dev_t> watched{0};  // 0 while no terminal is watched
// The TIOCM_* bits now set, shared by all descriptors of the watched terminal.
std::atomic<int> modemLines{0};
// The bits that the pseudo-terminal would not keep, as last asked for; none until then.
constexpr tcflag_t kCharacterBits = CSIZE | PARENB | PARODD | CMSPAR;
// Guards characterBits, which is not atomic as the two values above are.
std::mutex characterMutex;
std::optional<tcflag_t> characterBits;

// Compares device numbers rather than descriptors, so each descriptor opened on the terminal
// counts.
bool OnTheTerminal(int descriptor) {
  struct stat status {};
  return watched != 0 && ::fstat(descriptor, &status) == 0 && S_ISCHR(status.st_mode) &&
         status.st_rdev == watched;
}

bool ModemLineRequest(unsigned long request) {
  return request == TIOCMGET || request == TIOCMSET || request == TIOCMBIS || request == TIOCMBIC;
}

// RTLD_NEXT skips the definition in this program and finds the next one, the C library's. Calling
// the function by its plain name would recurse.
template <typename Function>
Function Next(const char* name) {
  return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int ioctl(int descriptor, unsigned long request, ...) noexcept {
  va_list arguments;
  va_start(arguments, request);
  void* argument = va_arg(arguments, void*);
  va_end(arguments);
  // The request is compared first, which spares other requests the fstat.
  if (ModemLineRequest(request) && OnTheTerminal(descriptor)) {
    int* bits = static_cast<int*>(argument);
    if (bits == nullptr) {
      errno = EFAULT;
      return -1;
    }
    if (request == TIOCMGET) {
      *bits = modemLines;
    } else if (request == TIOCMSET) {
      modemLines = *bits;
    } else if (request == TIOCMBIS) {
      modemLines |= *bits;
    } else {
      // Clears the given bits and leaves the rest: with DTR and RTS set, a request naming RTS
      // leaves DTR.
      modemLines &= ~*bits;
    }
    return 0;
  }
  static const auto system = Next<int (*)(int, unsigned long, ...)>("ioctl");
  return system(descriptor, request, argument);
}

extern "C" int tcsetattr(int descriptor, int when, const termios* settings) noexcept {
  static const auto system = Next<int (*)(int, int, const termios*)>("tcsetattr");
  const int result = system(descriptor, when, settings);
  // Settings that the kernel refused are not remembered.
  if (result == 0 && OnTheTerminal(descriptor)) {
    const std::lock_guard lock(characterMutex);
    characterBits = settings->c_cflag & kCharacterBits;
  }
  return result;
}

extern "C" int tcgetattr(int descriptor, termios* settings) noexcept {
  static const auto system = Next<int (*)(int, termios*)>("tcgetattr");
  const int result = system(descriptor, settings);
  if (result == 0 && OnTheTerminal(descriptor)) {
    const std::lock_guard lock(characterMutex);
    if (characterBits) {
      // If 7 data bits with parity were set, the kernel's 8 without parity are masked out here and
      // the remembered bits put in their place; speed and stop bits stay the kernel's.
      settings->c_cflag = (settings->c_cflag & ~kCharacterBits) | *characterBits;
    }
  }
  return result;
}

namespace yaro::testing {

// The state is global, so one terminal can be watched at a time.
LineWatch::LineWatch(const std::string& device, int lines) {
  struct stat status {};
  if (::stat(device.c_str(), &status) != 0 || !S_ISCHR(status.st_mode)) {
    throw std::runtime_error("no terminal " + device);
  }
  {
    const std::lock_guard lock(characterMutex);
    // Otherwise tcgetattr would show the settings of a terminal watched earlier.
    characterBits.reset();
  }
  modemLines = lines;
  // Set last, so that no call is answered from state not yet prepared.
  watched = status.st_rdev;
}

LineWatch::~LineWatch() {
  watched = 0;
}

}  // namespace yaro::testing
