// The progress window on a terminal: the status texts as lines, a bar redrawn in place when the
// output is a terminal, and Ctrl+C (SIGTERM and SIGHUP as well) as the cancel button.
#pragma once

#include <ostream>
#include <string>

#include "platform/ctrl_c_button.h"
#include "transfer/reception.h"

namespace yaro {

class TerminalFrontEnd final : public ReceptionFrontEnd {
 public:
  static constexpr int kBarWidth = 40;

  // Ctrl+C requests the cancel while the front end lives.
  TerminalFrontEnd(CancelRequest& cancel, std::ostream& out, bool drawBar);
  // Ends a bar that an error left on its line.
  ~TerminalFrontEnd() override;
  TerminalFrontEnd(const TerminalFrontEnd&) = delete;
  TerminalFrontEnd& operator=(const TerminalFrontEnd&) = delete;

  void ResetProgress(int minimum, int maximum, int step) override;
  void StepProgress() override;
  void SetStatusText(const std::string& text) override;
  void Show() override;
  void Hide() override;
  void ProcessMessages() override;
  void WaitForByteOrMessage() override;

  // The signal that pressed the cancel button, 0 when none did.
  int CancelledBy() const { return cancel_.PressedBy(); }

 private:
  void PrintStatus();
  void DrawBar();

  std::ostream& out_;
  const bool drawBar_;
  CtrlCButton cancel_;
  int minimum_ = 0;
  int maximum_ = 100;
  int step_ = 1;
  int position_ = 0;
  int drawnPercent_ = -1;
  std::string status_;
  std::string printedStatus_;
  bool visible_ = false;
};

}  // namespace yaro
