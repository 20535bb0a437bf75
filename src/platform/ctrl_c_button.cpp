/*
 * Turns SIGINT into a callback on the event loop through a pipe: the signal handler writes one
 * byte, and the notifier on the read end drains the pipe and calls onPress outside the signal
 * context. The handler finds the write end in a global, which is therefore stored before the
 * handler is installed.
 */
#include "platform/ctrl_c_button.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "transfer/errors.h"

namespace yaro {

namespace {

std::atomic<int> pressWriteEnd{-1};

extern "C" void OnInterrupt(int) {
  const int saved = errno;
  const char press = 1;
  // Nothing to do when the pipe is full: a press is already waiting.
  [[maybe_unused]] const ssize_t written = ::write(pressWriteEnd.load(), &press, 1);
  errno = saved;
}

}  // namespace

CtrlCButton::CtrlCButton(std::function<void()> onPress) {
  if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) {
    throw YaroError("Strg+C kann nicht abgefangen werden.");
  }
  pressWriteEnd.store(pipe_[1]);
  notifier_ = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated,
                   [readEnd = pipe_[0], onPress = std::move(onPress)] {
                     char presses[16];
                     // Emptying the pipe merges presses that queued up into one call; the
                     // non-blocking read end lets the loop finish.
                     while (::read(readEnd, presses, sizeof presses) > 0) {
                     }
                     onPress();
                   });
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGINT, &action, &previous_);
}

CtrlCButton::~CtrlCButton() {
  ::sigaction(SIGINT, &previous_, nullptr);
  pressWriteEnd.store(-1);
  notifier_.reset();
  ::close(pipe_[0]);
  ::close(pipe_[1]);
}

}  // namespace yaro
