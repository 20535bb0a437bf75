#include "files/removed_on_signal.h"

#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstring>

namespace yaro {

namespace {

// Every signal whose default action ends the program, but the crashes: their handler would run on
// memory that may be broken, and unlink whatever path it then holds.
sigset_t EndingSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal : {SIGHUP, SIGINT, SIGQUIT, SIGUSR1, SIGUSR2, SIGPIPE, SIGALRM, SIGTERM,
                           SIGSTKFLT, SIGXCPU, SIGVTALRM, SIGPROF, SIGIO, SIGPWR}) {
    sigaddset(&set, signal);
  }
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) {
    sigaddset(&set, signal);
  }
  return set;
}

// Read by the handler: the path is complete before armed is set.
char removedPath[PATH_MAX];
std::atomic<bool> armed{false};
std::atomic<bool> taken{false};
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void RemoveAndEnd(int signal) {
  if (armed.load()) {
    ::unlink(removedPath);
  }
  // The signal is blocked while its handler runs; raised again, it ends the program on return.
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

bool HasDefaultAction(int signal) {
  struct sigaction current {};
  ::sigaction(signal, nullptr, &current);
  return (current.sa_flags & SA_SIGINFO) == 0 && current.sa_handler == SIG_DFL;
}

}  // namespace

RemovedOnSignal::RemovedOnSignal(const std::string& path) {
  if (path.size() >= sizeof removedPath || taken.exchange(true)) {
    return;
  }
  std::memcpy(removedPath, path.c_str(), path.size() + 1);
  armed.store(true);
  armed_ = true;
  const sigset_t ending = EndingSignals();
  for (int signal = 1; signal < NSIG; ++signal) {
    if (sigismember(&ending, signal) != 1 || !HasDefaultAction(signal)) {
      continue;
    }
    struct sigaction action {};
    action.sa_handler = RemoveAndEnd;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    ::sigaction(signal, &action, nullptr);
    installed_[static_cast<std::size_t>(signal)] = true;
  }
  if (HasDefaultAction(SIGXFSZ)) {
    ::signal(SIGXFSZ, SIG_IGN);
    sizeSignalIgnored_ = true;
  }
}

RemovedOnSignal::~RemovedOnSignal() {
  if (!armed_) {
    return;
  }
  for (int signal = 1; signal < NSIG; ++signal) {
    if (installed_[static_cast<std::size_t>(signal)]) {
      ::signal(signal, SIG_DFL);
    }
  }
  if (sizeSignalIgnored_) {
    ::signal(SIGXFSZ, SIG_DFL);
  }
  armed.store(false);
  taken.store(false);
}

SignalsHeld::SignalsHeld() {
  const sigset_t set = EndingSignals();
  ::pthread_sigmask(SIG_BLOCK, &set, &previous_);
}

SignalsHeld::~SignalsHeld() {
  ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

}  // namespace yaro
