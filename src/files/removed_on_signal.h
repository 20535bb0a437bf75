// A half-written file must not outlive the program: when a signal ends it while the file is being
// written, the file is removed first. Left behind only by what no handler sees: SIGKILL, a crash
// (SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP, SIGSYS) and a power loss.
#pragma once

#include <signal.h>

#include <array>
#include <string>

namespace yaro {

// While it lives, each signal that would end the program (its action is the default; SIGINT,
// SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGALRM, the user and real-time signals and the rest) first
// removes the file at path, then ends the program as the signal does. A signal that is ignored or
// handled elsewhere stays so. SIGXFSZ, sent for a write past the file size limit, is ignored
// meanwhile, so that the write fails with EFBIG as on a full disk. One at a time: a second one
// meanwhile does nothing. Arm it before the file is created, with the signals blocked
// (SignalsHeld), so that no signal falls between the two.
class RemovedOnSignal {
 public:
  explicit RemovedOnSignal(const std::string& path);
  ~RemovedOnSignal();  // the signals' actions as before; the file stays
  RemovedOnSignal(const RemovedOnSignal&) = delete;
  RemovedOnSignal& operator=(const RemovedOnSignal&) = delete;

 private:
  bool armed_ = false;
  std::array<bool, NSIG> installed_{};  // by signal number
  bool sizeSignalIgnored_ = false;
};

// Holds those signals back in the calling thread while it lives; they arrive afterwards.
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
