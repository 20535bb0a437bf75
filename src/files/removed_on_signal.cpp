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

// What a signal does with a file whose every byte is written.
enum class WhenComplete { Removed, Linked, Stays };

// Read by the handler: the paths are complete before armed is set.
char removedPath[PATH_MAX];
char placedPath[PATH_MAX];
std::atomic<WhenComplete> whenComplete{WhenComplete::Removed};
std::atomic<bool> complete{false};
std::atomic<bool> armed{false};
std::atomic<bool> taken{false};
static_assert(std::atomic<bool>::is_always_lock_free);
static_assert(std::atomic<WhenComplete>::is_always_lock_free);

// Only link and unlink: the handler may have interrupted anything.
void RemoveOrPlaceTheFile() {
  if (!complete.load() || whenComplete.load() == WhenComplete::Removed) {
    ::unlink(removedPath);
  } else if (whenComplete.load() == WhenComplete::Linked && ::link(removedPath, placedPath) == 0) {
    ::unlink(removedPath);
  }
}

extern "C" void RemoveAndEnd(int signal) {
  if (armed.load()) {
    RemoveOrPlaceTheFile();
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

RemovedOnSignal::RemovedOnSignal(const std::string& path) : RemovedOnSignal(path, "") {}

RemovedOnSignal::RemovedOnSignal(const std::string& path, const std::string& placed) {
  if (path.size() >= sizeof removedPath || placed.size() >= sizeof placedPath ||
      taken.exchange(true)) {
    return;
  }
  std::memcpy(removedPath, path.c_str(), path.size() + 1);
  std::memcpy(placedPath, placed.c_str(), placed.size() + 1);
  whenComplete.store(placed.empty()   ? WhenComplete::Removed
                     : placed == path ? WhenComplete::Stays
                                      : WhenComplete::Linked);
  complete.store(false);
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

void RemovedOnSignal::MarkComplete() {
  if (armed_) {
    complete.store(true);
  }
}

void RemovedOnSignal::MarkPlaced() {
  if (armed_) {
    complete.store(false);
  }
}

SignalsHeld::SignalsHeld() {
  const sigset_t set = EndingSignals();
  ::pthread_sigmask(SIG_BLOCK, &set, &previous_);
}

SignalsHeld::~SignalsHeld() {
  ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

}  // namespace yaro
