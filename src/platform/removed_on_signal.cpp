/*
 * Removes one registered file when an ending signal arrives, then lets the signal end the program.
 * The constructor copies the path into a static buffer and sets armed before it installs the
 * handler, which reads just these two. The destructor restores the default actions first and frees
 * the buffer for the next object last.
 */
#include "platform/removed_on_signal.h"

#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstring>

namespace yaro {

namespace {

constexpr std::array<int, 3> kEndingSignals = {SIGINT, SIGTERM, SIGHUP};

// Read by the handler: the path is complete before armed is set.
char removedPath[PATH_MAX];
std::atomic<bool> armed{false};
std::atomic<bool> taken{false};
// A lock taken in the handler could wait for the very code it interrupted.
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void RemoveAndEnd(int signal) {
  if (armed.load()) {
    ::unlink(removedPath);
  }
  // The signal is blocked while its handler runs; raised again, it ends the program on return.
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

sigset_t EndingSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal : kEndingSignals) {
    sigaddset(&set, signal);
  }
  return set;
}

}  // namespace

RemovedOnSignal::RemovedOnSignal(const std::string& path) {
  // The length is tested first, so that a path too long for the buffer does not occupy the slot.
  if (path.size() >= sizeof removedPath || taken.exchange(true)) {
    return;
  }
  std::memcpy(removedPath, path.c_str(), path.size() + 1);
  armed.store(true);
  armed_ = true;
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
    struct sigaction previous {};
    ::sigaction(kEndingSignals[i], nullptr, &previous);
    // With SA_SIGINFO the handler is in sa_sigaction, so sa_handler alone would not tell.
    if ((previous.sa_flags & SA_SIGINFO) != 0 || previous.sa_handler != SIG_DFL) {
      continue;
    }
    struct sigaction action {};
    action.sa_handler = RemoveAndEnd;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    ::sigaction(kEndingSignals[i], &action, nullptr);
    installed_[i] = true;
  }
}

RemovedOnSignal::~RemovedOnSignal() {
  if (!armed_) {
    return;
  }
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
    if (installed_[i]) {
      ::signal(kEndingSignals[i], SIG_DFL);
    }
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
