// Ctrl+C as a button of the event loop: the signal only wakes the loop, and the press is handled
// with the other messages, where it may touch the shared state.
#pragma once

#include <signal.h>

#include <QSocketNotifier>
#include <functional>
#include <memory>

namespace yaro {

// One at a time; while it lives, SIGINT no longer ends the program.
class CtrlCButton {
 public:
  explicit CtrlCButton(std::function<void()> onPress);
  ~CtrlCButton();  // SIGINT is handled as before again
  CtrlCButton(const CtrlCButton&) = delete;
  CtrlCButton& operator=(const CtrlCButton&) = delete;

 private:
  int pipe_[2] = {-1, -1};
  struct sigaction previous_ {};
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace yaro
