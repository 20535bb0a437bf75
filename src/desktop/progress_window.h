// The progress window of a reception: the prompt to start the transfer on the device, the bar,
// and the cancel button, which is the user's only way out of a reception.
#pragma once

#include <QRect>
#include <QWidget>
#include <memory>

#include "transfer/reception_display.h"
#include "window_system/paced_progress.h"

namespace Ui {
class ProgressWindow;
}

namespace yaro {

class ProgressWindow final : public QWidget, public ReceptionDisplay {
  Q_OBJECT

 public:
  // The window whose traces Hide repaints away is the parent.
  explicit ProgressWindow(QWidget* parent);
  ~ProgressWindow() override;

  void ResetProgress(int minimum, int maximum, int step) override;
  void StepProgress() override;
  void SetStatusText(const CoreText& text) override;
  void ShowSilence(bool silent) override;
  void Show() override;
  void Hide() override;

  // Raises and activates the window with the focus on its cancel button, where a key pressed
  // during the reception goes.
  void BringToFront();

 signals:
  // The cancel button: the diver asks to end the reception.
  void cancelClicked();

 protected:
  // No system menu, no close box: Alt+F4 must not close it either.
  void closeEvent(QCloseEvent* event) override;
  // Minimised by the window manager all the same (which takes the main window with it), it comes
  // back at once with the main window: a window manager without a task bar would leave nothing to
  // bring them back from, and the cancel button is the diver's only way out.
  void changeEvent(QEvent* event) override;

 private:
  QRect silenceArea_;  // the silence line's place in the form
  std::unique_ptr<Ui::ProgressWindow> ui_;
  // Stepped for each byte, it is shown a few times a second: a screen reader announces each value.
  std::unique_ptr<PacedProgress> progress_;
  int step_ = 1;
};

}  // namespace yaro
