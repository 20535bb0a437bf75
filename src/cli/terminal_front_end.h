// The progress window on a terminal: the status texts as lines, and a bar redrawn in place when
// the output is a terminal. Its cancel button is Ctrl+C, a CtrlCButton of the download's.
#pragma once

#include <ostream>
#include <string>

#include "transfer/reception_display.h"

namespace yaro {

class TerminalFrontEnd final : public ReceptionDisplay {
 public:
  static constexpr int kBarWidth = 40;

  TerminalFrontEnd(std::ostream& out, bool drawBar);
  // Ends a bar that an error left on its line.
  ~TerminalFrontEnd() override;
  TerminalFrontEnd(const TerminalFrontEnd&) = delete;
  TerminalFrontEnd& operator=(const TerminalFrontEnd&) = delete;

  void ResetProgress(int minimum, int maximum, int step) override;
  void StepProgress() override;
  void SetStatusText(const CoreText& text) override;
  // Said once a reception, on a line of its own.
  void ShowSilence(bool silent) override;
  void Show() override;
  void Hide() override;

 private:
  void PrintStatus();
  void PrintLine(const std::string& line);
  void DrawBar();

  std::ostream& out_;
  const bool drawBar_;
  int minimum_ = 0;
  int maximum_ = 100;
  int step_ = 1;
  int position_ = 0;
  int drawnPercent_ = -1;
  std::string status_;
  std::string printedStatus_;
  bool visible_ = false;
  bool silenceTold_ = false;
};

}  // namespace yaro
