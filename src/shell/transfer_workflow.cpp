// The transfer button: the input checks, then one whole transfer by the session, and what became
// of it once the session tells: a message, or the written logbook file, the saved settings and the
// end of the program.
#include "platform/message_box.h"
#include "shell/controls_lock.h"
#include "shell/main_window.h"
#include "shell/progress_window.h"
#include "shell/transfer_session.h"
#include "transfer/user_messages.h"
#include "ui_main_window.h"

namespace yaro {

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

  transferLock_ = std::make_unique<ControlsLock>(*this);
  transferSession_->Start(settings_);
}

// The controls come back when the handler is done, after what it shows.
void MainWindow::onTransferEnded(const TransferReport& report) {
  const std::unique_ptr<ControlsLock> held = std::move(transferLock_);
  ControlsLock& lock = *held;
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

void MainWindow::onTransferFailed(const QString& reason) {
  transferLock_.reset();
  ShowErrorBox(reason);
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
