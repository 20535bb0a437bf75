/*
 * Turns progress calls into terminal text: status lines, and a bar redrawn over itself by a
 * carriage return. Values set while hidden are kept but not printed until Show brings out the
 * waiting status. A drawnPercent_ of zero or more means a bar holds the current line, so a text
 * has to end that line first.
 */
#include "cli/terminal_front_end.h"

#include <algorithm>

#include "cli/core_text.h"

namespace yaro {

TerminalFrontEnd::TerminalFrontEnd(std::ostream& out, bool drawBar)
    : out_(out), drawBar_(drawBar) {}

TerminalFrontEnd::~TerminalFrontEnd() {
  Hide();
}

void TerminalFrontEnd::ResetProgress(int minimum, int maximum, int step) {
  minimum_ = minimum;
  maximum_ = maximum;
  step_ = step;
  position_ = minimum;
  drawnPercent_ = -1;
  silenceTold_ = false;
}

void TerminalFrontEnd::StepProgress() {
  position_ += step_;
  DrawBar();
}

void TerminalFrontEnd::SetStatusText(const CoreText& text) {
  status_ = cli::FixedCoreText(text);
  PrintStatus();
}

void TerminalFrontEnd::ShowSilence(bool silent) {
  // A silence reported while hidden leaves the flag unset, so a later call can still tell it.
  if (silent && visible_ && !silenceTold_) {
    PrintLine(cli::FixedCoreText(CoreText(kSilenceText)));
    silenceTold_ = true;
  }
}

void TerminalFrontEnd::Show() {
  visible_ = true;
  PrintStatus();
}

void TerminalFrontEnd::Hide() {
  if (visible_ && drawnPercent_ >= 0) {
    out_ << "\n";
  }
  out_.flush();
  visible_ = false;
}

// Each text once, whoever sets it again.
void TerminalFrontEnd::PrintStatus() {
  if (!visible_ || status_ == printedStatus_) {
    return;
  }
  PrintLine(status_);
  printedStatus_ = status_;
}

// Below a bar, which is drawn again on the next step.
void TerminalFrontEnd::PrintLine(const std::string& line) {
  if (drawnPercent_ >= 0) {
    out_ << "\n";
    drawnPercent_ = -1;
  }
  out_ << line << "\n" << std::flush;
}

// Redrawn only when the percentage changes, so that a whole image costs a hundred writes.
void TerminalFrontEnd::DrawBar() {
  // An empty range would divide by zero below.
  if (!drawBar_ || !visible_ || maximum_ <= minimum_) {
    return;
  }
  // Steps past the maximum stay at 100. Over a range of 0 to 200, positions 2 and 3 both give 1
  // and draw once.
  const int percent = std::clamp((position_ - minimum_) * 100 / (maximum_ - minimum_), 0, 100);
  if (percent == drawnPercent_) {
    return;
  }
  drawnPercent_ = percent;
  // Rounded down: 99 % fills 39 of the 40 cells, and only 100 % fills them all.
  const int filled = percent * kBarWidth / 100;
  out_ << "\r[" << std::string(static_cast<std::size_t>(filled), '#')
       << std::string(static_cast<std::size_t>(kBarWidth - filled), '.') << "] " << percent << " %"
       << std::flush;
}

}  // namespace yaro
