// Ctrl+C as a button of the event loop: the signal only wakes the loop, and the press is handled
// with the other messages, where it may touch the program's state. A hang-up of the terminal
// (SIGHUP) and a request to end (SIGTERM) press it as well, so that the program ends as cleanly
// as after Ctrl+C, with the port closed and its lock file gone.
#pragma once

#include <signal.h>

#include <QSocketNotifier>
#include <array>
#include <functional>
#include <memory>

namespace yaro {

// One at a time; while it lives, SIGINT, SIGTERM and SIGHUP no longer end the program. SIGTERM
// or SIGHUP ignored when it was made stays ignored (a program started with nohup).
class CtrlCButton {
 public:
  explicit CtrlCButton(std::function<void()> onPress);
  ~CtrlCButton();  // the signals are handled as before again
  CtrlCButton(const CtrlCButton&) = delete;
  CtrlCButton& operator=(const CtrlCButton&) = delete;

  // The signal of the last press, 0 before the first.
  int PressedBy() const { return pressedBy_; }

  // Takes a press that the event loop has not handled yet, without calling onPress; true when
  // there was one.
  bool TakeWaitingPress();

 private:
  static constexpr std::array<int, 3> kSignals = {SIGINT, SIGTERM, SIGHUP};

  int pipe_[2] = {-1, -1};
  std::array<struct sigaction, kSignals.size()> previous_{};
  std::array<bool, kSignals.size()> caught_{};
  int pressedBy_ = 0;
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace yaro
