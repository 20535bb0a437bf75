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
  // The same until MarkComplete; from then on a signal links the file to placedPath, where no
  // file is, and removes its own name, rather than remove the file: a complete file may be the
  // only copy of what it holds. Where that link fails, the file stays under its own name. With
  // placedPath the path itself, a complete file stays where it is.
  RemovedOnSignal(const std::string& path, const std::string& placedPath);
  ~RemovedOnSignal();  // the signals' actions as before; the file stays
  RemovedOnSignal(const RemovedOnSignal&) = delete;
  RemovedOnSignal& operator=(const RemovedOnSignal&) = delete;

  // Every byte is in the file.
  void MarkComplete();
  // The file has been linked to its place by the writer: the name armed is a spare one, and a
  // signal removes it.
  void MarkPlaced();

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
