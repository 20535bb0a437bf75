// yaro-sim run by a test: its pseudo-terminal with a lock folder of its own, Enter on its input,
// ended with the test.
#pragma once

#include <signal.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/private_lock_folder.h"

namespace yaro::testing {

class SerialSim {
 public:
  explicit SerialSim(const std::vector<std::string>& options)
      : sim_(YARO_SIM_PATH, options,
             WithStreams(Stream::Pipe(), Stream::Pipe(), Stream::DevNull())) {
    const auto device = sim_.OutLine(Clock::now() + std::chrono::minutes(1));
    if (!device) {
      throw std::runtime_error("yaro-sim names no pseudo-terminal");
    }
    device_ = *device;
  }

  // Ended as a user ends it, with SIGTERM.
  ~SerialSim() {
    sim_.Signal(SIGTERM);
    sim_.Finish();
  }

  SerialSim(const SerialSim&) = delete;
  SerialSim& operator=(const SerialSim&) = delete;

  const std::string& device() const { return device_; }
  const PrivateLockFolder& lockFolder() const { return lockFolder_; }
  std::string LockFile() const { return lockFolder_.LockFile(device_); }

  // The diver starts the transfer on the device.
  void Trigger() { sim_.Write("\n"); }

 private:
  PrivateLockFolder lockFolder_;
  ChildProcess sim_;
  std::string device_;
};

}  // namespace yaro::testing
