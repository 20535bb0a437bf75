// The transfer button: the input checks, then one whole transfer by the session, and what became
// of it once the session tells: a message, or the written logbook file, the saved settings and the
// end of the program.
#include <QMenuBar>
#include <array>

#include "archive/new_dives.h"
#include "desktop/main_window.h"
#include "desktop/progress_window.h"
#include "desktop/transfer_session.h"
#include "regional/translated_text.h"
#include "transfer/sentence.h"
#include "transfer/user_messages.h"
#include "ui_main_window.h"
#include "window_system/message_box.h"

namespace yaro {

namespace {

// Under a message that no logbook was written: the dives are not lost.
QString ArchiveNote(const std::string& archivedImage) {
  if (archivedImage.empty()) {
    return "";
  }
  return "\n" + QCoreApplication::translate(
                    "yaro::MainWindow",
                    "Die Tauchgänge sind im Archiv erhalten: %1.\n„Optionen“ → „Archivierte "
                    "Übertragung öffnen…“ schreibt sie in ein neues Logbuch.")
                    .arg(QString::fromStdString(archivedImage));
}

// Under the message that the received image failed its check: it is kept, for a look at it.
QString FailedImageNote(const std::string& failedImage) {
  if (failedImage.empty()) {
    return "";
  }
  return "\n" + QCoreApplication::translate("yaro::MainWindow",
                                            "Das empfangene Speicherabbild liegt in %1.")
                    .arg(QString::fromStdString(failedImage));
}

}  // namespace

void MainWindow::onTransferClicked() {
  if (settings_.comPortNumber == 0) {
    ShowMessage(TranslatedText(kNoPortMessage));
    FocusTransferButton();
    return;
  }
  TakePathsFromFields();
  if (settings_.logFilePath.empty() || settings_.logFilePath == tr(kLogFilePrompt).toStdString()) {
    ShowMessage(TranslatedText(kNoLogFileMessage));
    FocusTransferButton();
    return;
  }

  transferSession_->Start(settings_);
}

// While a transfer runs, a second one started from the main window would share the port: the
// transfer button, the port buttons and the menu are disabled until it is over, and so are the
// path fields, which the transfer has read already. The progress window never outlives it.
void MainWindow::ShowTransferRunning(bool running) {
  const std::array<QWidget*, 8> controls = {
      ui_->transferButton, ui_->com1Button, ui_->com2Button,      ui_->com3Button,
      ui_->com4Button,     ui_->menuBar,    ui_->logFilePathEdit, ui_->logbookProgramPathEdit};
  if (running) {
    archiveFailure_.clear();
    // A disabled focus widget hands the focus on, and a path field would take it with its text
    // selected for the next key to replace.
    if (QWidget* focus = focusWidget()) {
      focus->clearFocus();
    }
    for (std::size_t i = 0; i < controls.size(); ++i) {
      enabledBeforeTransfer_[i] = controls[i]->isEnabled();
      controls[i]->setEnabled(false);
    }
    return;
  }
  if (progressWindow_->isVisible()) {
    progressWindow_->hide();
  }
  for (std::size_t i = 0; i < controls.size(); ++i) {
    controls[i]->setEnabled(enabledBeforeTransfer_[i]);
  }
  if (portsChangedDuringTransfer_) {
    portsChangedDuringTransfer_ = false;
    ShowPresentPorts();
  }
  // The keys went to the progress window; they come back to the transfer button.
  FocusTransferButton();
  if (isVisible()) {
    activateWindow();
  }
}

// The controls are back by now: the session has stopped running before it tells the end.
void MainWindow::onTransferEnded(const TransferReport& report) {
  switch (report.stage) {
    case TransferReport::Stage::Port:
      // The box's own text, and under it the cause: absent, forbidden, or held by another program.
      ShowMessage(TranslatedText(kPortBusyMessage) + "\n" + TranslatedText(report.portFailure));
      UncheckPortButton(settings_.comPortNumber);
      FocusTransferButton();
      return;
    case TransferReport::Stage::Reception:
      if (report.reception == ReceptionEnd::Failed) {
        // Why the line broke off, and what the diver can do about it.
        ShowMessage(TranslatedText(kCommunicationMessage) + "\n" +
                    TranslatedText(SentenceText(report.receptionFailure)) + "\n" +
                    tr("Kabel und Tauchcomputer prüfen, dann die Übertragung neu starten."));
        FocusTransferButton();
      }
      return;
    case TransferReport::Stage::Sequence:
      break;
  }
  ShowOutcome(report);
}

void MainWindow::onTransferFailed(const QString& reason) {
  ShowErrorBox(reason);
}

void MainWindow::ShowOutcome(const TransferReport& report) {
  const TransferOutcome& outcome = report.outcome;
  const std::string& archivedImage = report.archivedImage;
  switch (outcome.end) {
    case TransferEnd::ImageInvalid:
      // A reopened image that fails is the file's fault, not the transfer's.
      ShowMessage(report.imageFile.empty()
                      ? TranslatedText(kInvalidImageMessage) + FailedImageNote(report.failedImage)
                      : TranslatedText(CoreText(kInvalidImageFileMessage, {report.imageFile})));
      FocusTransferButton();
      return;
    case TransferEnd::FileExists:
      // Which of the two files it is: the logbook's or the UDDF file beside it.
      ShowMessage(TranslatedText(kFileExistsMessage) + "\n" +
                  tr("Die Datei %1 wird nicht ersetzt.").arg(QString::fromStdString(outcome.path)) +
                  ArchiveNote(archivedImage));
      return;
    case TransferEnd::FileNotCreated:
      // The box's own text, and under it the path and why (a missing folder, no permission).
      ShowMessage(TranslatedText(kFileAccessMessage) + "\n" +
                  TranslatedText(SentenceText(outcome.reasonText)) + ArchiveNote(archivedImage));
      return;
    case TransferEnd::FileNotWritten:
      ShowErrorBox(TranslatedText(SentenceText(outcome.reasonText)) + ArchiveNote(archivedImage));
      return;
    case TransferEnd::ListCancelled:
      emit programEndRequested();
      return;
    case TransferEnd::NoNewDives:
      // Only the new dives were to be written, and there is none: the diver may go on.
      ShowMessage(TranslatedText(kNoNewDivesMessage));
      FocusTransferButton();
      return;
    case TransferEnd::UddfNotWritten:
      // The logbook is there and the diver wants it in the logbook program; the UDDF file can be
      // made again from the device.
      ShowErrorBox(TranslatedText(outcome.reasonText));
      break;
    case TransferEnd::Written:
    case TransferEnd::Listed:        // not here: the desktop always asks for the logbook file
    case TransferEnd::MergeRefused:  // not here: the desktop's merges are the diver's own
      break;
  }

  hide();
  try {
    SaveSettings();
  } catch (const std::exception& error) {
    // The program would otherwise run on without a window; the logbook file is written.
    ShowErrorBox(TranslatedError(error));
    show();
    return;
  }
  StartLogbookProgram();
  emit programEndRequested();
}

}  // namespace yaro
