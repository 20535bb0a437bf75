/*
 * Runs a transfer as a chain of events. Start checks the target files, opens the port and starts a
 * reception; its end leads to OnReceptionEnded, which hands the image to the dive list, and the
 * list's signals lead to OnSequenceEnded or Fail. Reopen joins the chain at the dive list with an
 * image it is given. End and Fail both close the port and clear running_ before they tell the
 * result.
 */
#include "desktop/transfer_session.h"

#include "desktop/progress_window.h"
#include "files/atomic_file.h"
#include "files/local_clock.h"
#include "regional/translated_text.h"
#include "serial/open_port.h"
#include "settings/uddf_path.h"

namespace yaro {

TransferSession::TransferSession(ProgressWindow& progressWindow, DiveListDialog& diveListDialog)
    : progressWindow_(progressWindow), diveList_(diveListDialog) {
  connect(&diveList_, &DiveListFrontEnd::ended, this, &TransferSession::OnSequenceEnded);
  connect(&diveList_, &DiveListFrontEnd::failed, this, &TransferSession::Fail);
  connect(&diveList_, &DiveListFrontEnd::newDivesCounted, this, &TransferSession::newDivesCounted);
}

void TransferSession::Start(const Settings& settings) {
  // Set before the checks, so that even a transfer refused at once sends runningChanged(true) and
  // then runningChanged(false), and listeners see a complete pair.
  running_ = true;
  emit runningChanged(true);
  settings_ = settings;
  // A name left from an earlier Reopen would otherwise reach this transfer's report through
  // OnSequenceEnded.
  imageFile_.clear();
  if (RefuseExistingFile(Files())) {
    return;
  }
  try {
    OpenComPort(port_, settings.comPortNumber, settings.exeDir);
  } catch (const SerialPortError& error) {
    port_.SetDataTerminalReady(false);
    TransferReport report;
    report.stage = TransferReport::Stage::Port;
    report.portFailure = error.Text();
    End(report);
    return;
  }
  // Each transfer its own image, and a cancel button that counts for this reception only.
  image_ = {};
  archive_ = std::make_unique<DiskArchive>(
      ArchiveFolder(), Choices(),
      [this](const CoreText& sentence) { TellAboutTheArchive(sentence); });
  reception_ = std::make_unique<PortReception>(port_, image_, progressWindow_, LocalNow);
  connect(&progressWindow_, &ProgressWindow::cancelClicked, reception_.get(),
          &PortReception::Cancel);
  // From the event loop, not from within the reception's own handler, which it outlives.
  connect(reception_.get(), &PortReception::ended, this, &TransferSession::OnReceptionEnded,
          Qt::QueuedConnection);
  reception_->Start();
}

void TransferSession::Reopen(const Settings& settings, const MemoryImage& image,
                             const LocalDateTime& transferTime,
                             const std::vector<RememberedMerge>& merges,
                             const std::string& imageFile, const std::string& archivedImage) {
  running_ = true;
  emit runningChanged(true);
  settings_ = settings;
  imageFile_ = imageFile;
  if (RefuseExistingFile(Files())) {
    return;
  }
  // It is in the archive already.
  archive_ = std::make_unique<DiskArchive>(DiskArchive::Reopened(
      ArchiveFolder(), Choices(),
      [this](const CoreText& sentence) { TellAboutTheArchive(sentence); }, archivedImage));
  image_ = image;
  try {
    diveList_.Start(image_, transferTime, Files(), merges, *archive_);
  } catch (const std::exception& error) {
    Fail(TranslatedError(error));
  }
}

void TransferSession::ClosePort() {
  port_.Close();
}

TransferFiles TransferSession::Files() const {
  // An empty UDDF path stands for no export; RefuseExistingFile skips empty paths.
  return {settings_.logFilePath, settings_.uddfExport ? UddfPathBeside(settings_.logFilePath) : ""};
}

ArchiveChoices TransferSession::Choices() const {
  return {settings_.archiveTransfers, settings_.onlyNewDives};
}

void TransferSession::TellAboutTheArchive(const CoreText& sentence) {
  diveList_.TellAboutTheArchive(TranslatedText(sentence));
  emit archiveFailed(TranslatedText(sentence));
}

// Before the diver starts the device: a file that would not be replaced is found at once, not
// after the whole image has come in. The sequence looks again before the list, for a file that
// appears meanwhile.
bool TransferSession::RefuseExistingFile(const TransferFiles& files) {
  // The logbook is looked at first: when both files exist, the report names the logbook and only
  // one end is told.
  for (const std::string* path : {&files.logbook, &files.uddf}) {
    if (!path->empty() && FileExists(*path)) {
      TransferReport report;
      report.outcome = {TransferEnd::FileExists, "", *path};
      End(report);
      return true;
    }
  }
  return false;
}

void TransferSession::OnReceptionEnded() {
  // The result is copied and the held signals are taken out before reset destroys the reception;
  // the code below uses only the copy.
  const ReceptionResult reception = reception_->Result();
  archive_->LetGoAfterKeeping(reception_->TakeHeldSignals());
  reception_.reset();
  if (reception.end != ReceptionEnd::Received) {
    TransferReport report;
    report.stage = TransferReport::Stage::Reception;
    report.reception = reception.end;
    report.receptionFailure = reception.failure;
    End(report);
    return;
  }
  try {
    // A fresh image comes with no remembered merges, hence the empty list; Reopen passes the ones
    // it was given.
    diveList_.Start(image_, reception.transferTime, Files(), {}, *archive_);
  } catch (const std::exception& error) {
    Fail(TranslatedError(error));
  }
}

void TransferSession::OnSequenceEnded(const TransferOutcome& outcome) {
  TransferReport report;
  report.outcome = outcome;
  // Start and Reopen both set archive_ before they let the list run, so it is there when the list
  // ends.
  report.archivedImage = archive_->KeptImage();
  report.failedImage = archive_->KeptFailedImage();
  report.imageFile = imageFile_;
  End(report);
}

void TransferSession::Fail(const QString& reason) {
  port_.Close();
  running_ = false;
  emit runningChanged(false);
  emit failed(reason);
}

void TransferSession::End(const TransferReport& report) {
  // The port is closed and running_ cleared before either signal, so a slot that asks Running() or
  // starts the next transfer finds the session idle. The report is told last.
  port_.Close();
  running_ = false;
  emit runningChanged(false);
  emit ended(report);
}

}  // namespace yaro
