/*
 * Counts steps at once but moves the bar at intervals: a step that comes too early starts one
 * timer for the rest of the interval, and each showing cancels that timer and begins the interval
 * anew.
 */
#include "window_system/paced_progress.h"

#include <algorithm>

namespace yaro {

PacedProgress::PacedProgress(QProgressBar& bar, std::chrono::milliseconds interval)
    : bar_(bar), interval_(interval), value_(bar.value()) {
  sinceShown_.start();
  pendingShow_.setSingleShot(true);
  QObject::connect(&pendingShow_, &QTimer::timeout, &bar_, [this] { ShowValue(); });
}

void PacedProgress::Reset(int minimum, int maximum) {
  bar_.setRange(minimum, maximum);
  value_ = minimum;
  ShowValue();
}

void PacedProgress::Advance(int steps) {
  value_ = std::min(value_ + steps, bar_.maximum());
  const std::chrono::milliseconds shownFor(sinceShown_.elapsed());
  if (value_ == bar_.maximum() || shownFor >= interval_) {
    ShowValue();
  } else if (!pendingShow_.isActive()) {
    // Shown 100 ms ago with an interval of 250, the value waits 150 ms; steps until then only
    // raise value_.
    pendingShow_.start(interval_ - shownFor);
  }
}

void PacedProgress::Stop() {
  pendingShow_.stop();
}

void PacedProgress::ShowValue() {
  pendingShow_.stop();
  bar_.setValue(value_);
  sinceShown_.start();
}

}  // namespace yaro
