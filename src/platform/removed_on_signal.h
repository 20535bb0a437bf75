// A half-written file must not outlive the program: when SIGINT, SIGTERM or SIGHUP ends it while
// the file is being written, the file is removed first.
#pragma once

#include <signal.h>

#include <array>
#include <string>

namespace yaro {

// While it lives, each of the three signals that would end the program (its action is the
// default) first removes the file at path, then ends the program as the signal does. A signal
// that is ignored or handled elsewhere stays so. One at a time: a second one meanwhile does
// nothing. Arm it before the file is created, with the signals blocked (SignalsHeld), so that no
// signal falls between the two.
class RemovedOnSignal {
 public:
  explicit RemovedOnSignal(const std::string& path);
  ~RemovedOnSignal();  // the signals' actions as before; the file stays
  RemovedOnSignal(const RemovedOnSignal&) = delete;
  RemovedOnSignal& operator=(const RemovedOnSignal&) = delete;

 private:
  bool armed_ = false;
  std::array<bool, 3> installed_{};
};

// Holds the three signals back in the calling thread while it lives; they arrive afterwards.
class SignalsHeld {
 public:
  SignalsHeld();
  ~SignalsHeld();
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t previous_{};
};

}  // namespace yaro
