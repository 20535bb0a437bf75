// The transfer button: the input checks, then one whole transfer by the controller, and what
// became of it: a message, or the written logbook file, the saved settings and the end of the
// program.
#include <QMenuBar>
#include <vector>

#include "platform/message_box.h"
#include "shell/main_window.h"
#include "shell/progress_window.h"
#include "shell/transfer_controller.h"
#include "transfer/user_messages.h"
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

void MainWindow::onTransferClicked() {
  if (settings_.ComPortNumber == 0) {
    ShowMessage(kNoPortMessage);
    FocusTransferButton();
    return;
  }
  TakePathsFromFields();
  if (settings_.LogFilePath.empty() || settings_.LogFilePath == kLogFilePrompt) {
    ShowMessage(kNoLogFileMessage);
    FocusTransferButton();
    return;
  }

  ControlsLock lock(*this);
  const TransferReport report = transferController_->Run(settings_);
  switch (report.stage) {
    case TransferReport::Stage::Port:
      lock.Release();
      // The box's own text, and under it the cause: absent, forbidden, or held by another program.
      ShowMessage(QString(kPortBusyMessage) + "\n" + QString::fromStdString(report.portFailure));
      UncheckPortButton(settings_.ComPortNumber);
      FocusTransferButton();
      return;
    case TransferReport::Stage::Reception:
      if (report.reception == ReceptionEnd::Failed) {
        lock.Release();
        ShowMessage(kCommunicationMessage);
        FocusTransferButton();
      }
      return;
    case TransferReport::Stage::Sequence:
      break;
  }
  ShowOutcome(report.outcome, lock);
}

void MainWindow::ShowOutcome(const TransferOutcome& outcome, ControlsLock& lock) {
  switch (outcome.end) {
    case TransferEnd::ImageInvalid:
      lock.Release();
      ShowMessage(kInvalidImageMessage);
      FocusTransferButton();
      return;
    case TransferEnd::FileExists:
      lock.Release();
      ShowMessage(kFileExistsMessage);
      return;
    case TransferEnd::FileNotCreated:
      lock.Release();
      ShowMessage(kFileAccessMessage);
      return;
    case TransferEnd::FileNotWritten:
      lock.Release();
      ShowErrorBox(QString::fromStdString(outcome.reason));
      return;
    case TransferEnd::ListCancelled:
      emit programEndRequested();
      return;
    case TransferEnd::UddfNotWritten:
      // The logbook is there and the diver wants it in the logbook program; the UDDF file can be
      // made again from the device.
      ShowErrorBox(QString::fromStdString(outcome.reason));
      break;
    case TransferEnd::Written:
    case TransferEnd::Listed:  // not here: the desktop always names a file
      break;
  }

  hide();
  try {
    SaveSettings();
  } catch (const std::exception& error) {
    // The program would otherwise run on without a window; the logbook file is written.
    lock.Release();
    ShowErrorBox(QString::fromStdString(error.what()));
    show();
    return;
  }
  StartLogbookProgram();
  emit programEndRequested();
}

}  // namespace yaro
