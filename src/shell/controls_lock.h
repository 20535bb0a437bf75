// The main window's controls while a transfer runs, a private part of the main window.
#pragma once

#include <QMenuBar>
#include <vector>

#include "shell/main_window.h"
#include "shell/progress_window.h"
#include "ui_main_window.h"

namespace yaro {

// While a transfer runs, a second one started from the main window would share the port: the
// transfer button, the port buttons and the menu are disabled until it is over, and so are the
// path fields, which the transfer has read already. The progress window never outlives it.
class MainWindow::ControlsLock {
 public:
  explicit ControlsLock(MainWindow& window)
      : window_(window), widgets_{window.ui_->transferButton,  window.ui_->com1Button,
                                  window.ui_->com2Button,      window.ui_->com3Button,
                                  window.ui_->com4Button,      window.ui_->menuBar,
                                  window.ui_->logFilePathEdit, window.ui_->logbookProgramPathEdit} {
    // A disabled focus widget hands the focus on, and a path field would take it with its text
    // selected for the next key to replace.
    if (QWidget* focus = window.focusWidget()) {
      focus->clearFocus();
    }
    for (QWidget* widget : widgets_) {
      wasEnabled_.push_back(widget->isEnabled());
      widget->setEnabled(false);
    }
    window_.transferRunning_ = true;
  }
  ~ControlsLock() { Release(); }
  ControlsLock(const ControlsLock&) = delete;
  ControlsLock& operator=(const ControlsLock&) = delete;

  void Release() {
    if (!window_.transferRunning_) {
      return;
    }
    window_.transferRunning_ = false;
    if (window_.progressWindow_->isVisible()) {
      window_.progressWindow_->hide();
    }
    for (std::size_t i = 0; i < widgets_.size(); ++i) {
      widgets_[i]->setEnabled(wasEnabled_[i]);
    }
    // The keys went to the progress window; they come back to the transfer button.
    window_.FocusTransferButton();
    if (window_.isVisible()) {
      window_.activateWindow();
    }
  }

 private:
  MainWindow& window_;
  std::vector<QWidget*> widgets_;
  std::vector<bool> wasEnabled_;
};

}  // namespace yaro
