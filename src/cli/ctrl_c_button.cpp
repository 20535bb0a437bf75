/*
 * Carries a signal from its handler into the event loop through a pipe: the handler writes one
 * byte, the notifier wakes the loop, and onPress runs there as ordinary code. The write end is
 * file-wide because a handler is given no object.
 */
#include "cli/ctrl_c_button.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "cli/cli_text.h"
#include "texts/errors.h"

namespace yaro {

namespace {

std::atomic<int> pressWriteEnd{-1};

// The press carries the signal's number.
extern "C" void OnEndingSignal(int signal) {
  // write may change errno, which the interrupted code may be about to read.
  const int saved = errno;
  const char press = static_cast<char>(signal);
  // Nothing to do when the pipe is full: a press is already waiting.
  [[maybe_unused]] const ssize_t written = ::write(pressWriteEnd.load(), &press, 1);
  errno = saved;
}

}  // namespace

CtrlCButton::CtrlCButton(std::function<void()> onPress) {
  // Non-blocking at both ends: the handler must not wait on a full pipe, and the reading loop must
  // end at an empty one.
  if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) {
    throw YaroError(cli::Tr("yaro::cli", "Strg+C kann nicht abgefangen werden."));
  }
  // Set before the handlers are installed, so that the first signal finds the pipe.
  pressWriteEnd.store(pipe_[1]);
  notifier_ = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated,
                   [this, onPress = std::move(onPress)] {
                     TakeWaitingPress();
                     onPress();
                   });
  struct sigaction action {};
  action.sa_handler = OnEndingSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    ::sigaction(kSignals[i], nullptr, &previous_[i]);
    // Ctrl+C is the cancel button whatever the caller did with it, as it always was.
    const bool ignored =
        (previous_[i].sa_flags & SA_SIGINFO) == 0 && previous_[i].sa_handler == SIG_IGN;
    if (ignored && kSignals[i] != SIGINT) {
      continue;
    }
    ::sigaction(kSignals[i], &action, nullptr);
    caught_[i] = true;
  }
}

bool CtrlCButton::TakeWaitingPress() {
  char presses[16];
  ssize_t got = 0;
  bool taken = false;
  while ((got = ::read(pipe_[0], presses, sizeof presses)) > 0) {
    // The last byte wins: SIGINT followed by SIGTERM reads as 2, 15 and leaves 15.
    pressedBy_ = presses[got - 1];
    taken = true;
  }
  return taken;
}

CtrlCButton::~CtrlCButton() {
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    if (caught_[i]) {
      ::sigaction(kSignals[i], &previous_[i], nullptr);
    }
  }
  // Only after the old handlers are back, and before the descriptors close.
  pressWriteEnd.store(-1);
  notifier_.reset();
  ::close(pipe_[0]);
  ::close(pipe_[1]);
}

}  // namespace yaro
