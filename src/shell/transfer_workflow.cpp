// The transfer button: one press runs one whole transfer, from the input checks through the
// reception, the check and the dive list to the written logbook file and the end of the program.
#include <QMenuBar>
#include <vector>

#include "decoding/device_clock.h"
#include "platform/atomic_file.h"
#include "platform/local_clock.h"
#include "platform/message_box.h"
#include "platform/open_port.h"
#include "shell/dive_list_dialog.h"
#include "shell/main_window.h"
#include "shell/progress_window.h"
#include "shell/write_logbook_file.h"
#include "transfer/errors.h"
#include "transfer/image_check.h"
#include "transfer/reception.h"
#include "transfer/unpack.h"
#include "ui_main_window.h"

namespace yaro {

namespace {

constexpr const char* kNoPortMessage = "Bitte COM-Port auswählen !";
constexpr const char* kNoLogFileMessage = "Bitte Name incl. Pfad für Logbook eingeben!";
constexpr const char* kPortBusyMessage = "COM-Port bereits belegt!";
constexpr const char* kCommunicationMessage = "Kommunikationsfehler!";
constexpr const char* kImageErrorMessage = "Fehler bei der Datenübertragung!";
constexpr const char* kFileExistsMessage = "Fehler: Datei existiert!";
constexpr const char* kFileAccessMessage = "Fehler bei Dateizugriff !";

}  // namespace

// While a transfer runs, a second one started from the main window would share the port and the
// tables: the transfer button, the port buttons and the menu are disabled until it is over, and
// so are the path fields, which the transfer has read already. The progress window never
// outlives it.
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
  state_.TransferAborted = false;
  state_.FileError = false;
  if (state_.ComPortNumber == 0) {
    ShowMessage(kNoPortMessage);
    FocusTransferButton();
    return;
  }
  TakePathsFromFields();
  if (state_.LogFilePath.empty() || state_.LogFilePath == kLogFilePrompt) {
    ShowMessage(kNoLogFileMessage);
    FocusTransferButton();
    return;
  }

  ControlsLock lock(*this);
  try {
    OpenPort(state_, serialPort_);
  } catch (const SerialPortError& error) {
    lock.Release();
    // The box's own text, and under it the cause: absent, forbidden, or held by another program.
    ShowMessage(QString(kPortBusyMessage) + "\n" + QString::fromStdString(error.what()));
    UncheckPortButton(state_.ComPortNumber);
    FocusTransferButton();
    serialPort_.SetDTR(false);
    serialPort_.SetOpen(false);
    return;
  }

  // A failed or cancelled reception leaves the port open for the next press.
  try {
    ReceiveImage(state_, serialPort_, *progressWindow_, LocalNow);
  } catch (const SerialPortError&) {
    lock.Release();
    ShowMessage(kCommunicationMessage);
    FocusTransferButton();
    return;
  }
  if (state_.TransferAborted) {
    return;
  }
  CheckImage(state_);
  if (state_.ImageError) {
    lock.Release();
    ShowMessage(kImageErrorMessage);
    FocusTransferButton();
    return;
  }
  UnpackImage(state_);
  ComputeClockOffset(state_);

  // Only now, after the device has sent its data.
  if (FileExists(state_.LogFilePath)) {
    lock.Release();
    ShowMessage(kFileExistsMessage);
    return;
  }
  try {
    WriteLogbookFile(state_, *diveListDialog_);
  } catch (const FileExistsError&) {
    // Another program put a file there while the dive list was open; it stays as it is.
    lock.Release();
    ShowMessage(kFileExistsMessage);
    return;
  }
  serialPort_.SetOpen(false);
  if (state_.ImageError) {
    emit ApplicationEnd();
    return;
  }
  if (state_.FileError) {
    lock.Release();
    ShowMessage(kFileAccessMessage);
    return;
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
  emit ApplicationEnd();
}

}  // namespace yaro
