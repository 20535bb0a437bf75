// A progress bar that is stepped far more often than anyone can follow (once for each byte of a
// transfer): its value, and with it the value change a screen reader announces, moves at most once
// for each interval; the full bar and a reset are shown at once. Between steps no timer runs.
#pragma once

#include <QElapsedTimer>
#include <QProgressBar>
#include <QTimer>
#include <chrono>

namespace yaro {

class PacedProgress {
 public:
  static constexpr std::chrono::milliseconds kInterval{250};

  explicit PacedProgress(QProgressBar& bar, std::chrono::milliseconds interval = kInterval);

  // Sets the range and shows the minimum.
  void Reset(int minimum, int maximum);
  // Counts the steps; the bar stays full for those past its maximum.
  void Advance(int steps);
  // Drops a value not yet shown, for a bar that goes away.
  void Stop();
  // The value counted, shown or not.
  int Value() const { return value_; }

 private:
  void ShowValue();

  QProgressBar& bar_;
  std::chrono::milliseconds interval_;
  int value_ = 0;
  QElapsedTimer sinceShown_;
  QTimer pendingShow_;  // single shot, running only while a value waits
};

}  // namespace yaro
