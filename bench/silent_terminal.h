// A pseudo-terminal that nobody writes to: a dive computer that stays silent.
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

namespace yaro::bench {

class SilentTerminal {
 public:
  SilentTerminal() : master_(::posix_openpt(O_RDWR | O_NOCTTY)) {
    if (master_ < 0 || ::fcntl(master_, F_SETFD, FD_CLOEXEC) != 0 || ::grantpt(master_) != 0 ||
        ::unlockpt(master_) != 0) {
      throw std::runtime_error("posix_openpt");
    }
    device_ = ::ptsname(master_);
  }
  ~SilentTerminal() { ::close(master_); }
  SilentTerminal(const SilentTerminal&) = delete;
  SilentTerminal& operator=(const SilentTerminal&) = delete;

  // Nothing arrives there while this object lives.
  const std::string& Device() const { return device_; }

 private:
  int master_;
  std::string device_;
};

}  // namespace yaro::bench
