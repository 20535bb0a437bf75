#include "desktop/transfer_session.h"

#include "archive_on_disk/new_dives_in_archive.h"
#include "desktop/progress_window.h"
#include "files/atomic_file.h"
#include "files/local_clock.h"
#include "image/image_check.h"
#include "regional/translated_text.h"
#include "serial/open_port.h"
#include "settings/uddf_path.h"
#include "texts/errors.h"

namespace yaro {

namespace {

// Accepted only when every file asked for is there; anything else after a checked image leaves
// dives that no file holds.
ListEnd ListEndOf(TransferEnd end) {
  switch (end) {
    case TransferEnd::Written:
    case TransferEnd::Listed:
      return ListEnd::Accepted;
    case TransferEnd::ListCancelled:
      return ListEnd::Cancelled;
    case TransferEnd::ImageInvalid:
    case TransferEnd::FileExists:
    case TransferEnd::FileNotCreated:
    case TransferEnd::FileNotWritten:
    case TransferEnd::UddfNotWritten:
    case TransferEnd::MergeRefused:
      break;
  }
  return ListEnd::NotWritten;
}

}  // namespace

TransferSession::TransferSession(ProgressWindow& progressWindow, DiveListDialog& diveListDialog)
    : progressWindow_(progressWindow), diveList_(diveListDialog) {
  connect(&diveList_, &DiveListFrontEnd::ended, this, &TransferSession::OnSequenceEnded);
  connect(&diveList_, &DiveListFrontEnd::failed, this, &TransferSession::Fail);
  connect(&diveList_, &DiveListFrontEnd::newDivesCounted, this, &TransferSession::newDivesCounted);
}

void TransferSession::Start(const Settings& settings) {
  running_ = true;
  emit runningChanged(true);
  settings_ = settings;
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
  archived_.reset();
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
                             const std::string& archivedImage) {
  running_ = true;
  emit runningChanged(true);
  settings_ = settings;
  if (RefuseExistingFile(Files())) {
    return;
  }
  // It is in the archive already.
  archived_.reset();
  image_ = image;
  try {
    diveList_.Start(image_, transferTime, Files(), merges, NewDives(archivedImage));
  } catch (const std::exception& error) {
    Fail(TranslatedError(error));
  }
}

void TransferSession::ClosePort() {
  port_.Close();
}

TransferFiles TransferSession::Files() const {
  return {settings_.logFilePath, settings_.uddfExport ? UddfPathBeside(settings_.logFilePath) : ""};
}

// Read from the archive as it is, also while the diver keeps no new downloads in it. Its files
// that cannot be read are left out: at worst a dive is written again, never one lost. Nothing for
// an image that fails its check, whose sequence ends before the list.
std::optional<std::vector<bool>> TransferSession::NewDives(const std::string& leftOutImage) const {
  if (!settings_.onlyNewDives || !CheckImage(image_)) {
    return std::nullopt;
  }
  return NewDivesOfImage(image_, ArchiveFolder(), leftOutImage).newDives;
}

// Before the diver starts the device: a file that would not be replaced is found at once, not
// after the whole image has come in. The sequence looks again before the list, for a file that
// appears meanwhile.
bool TransferSession::RefuseExistingFile(const TransferFiles& files) {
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
  const ReceptionResult reception = reception_->Result();
  reception_.reset();
  if (reception.end != ReceptionEnd::Received) {
    TransferReport report;
    report.stage = TransferReport::Stage::Reception;
    report.reception = reception.end;
    End(report);
    return;
  }
  transferTime_ = reception.transferTime;
  if (settings_.archiveTransfers) {
    Archive(image_, transferTime_);
  }
  try {
    // This download, archived just now, is no earlier one.
    diveList_.Start(image_, reception.transferTime, Files(), {},
                    NewDives(archived_ ? archived_->image : ""));
  } catch (const std::exception& error) {
    Fail(TranslatedError(error));
  }
}

// Before the list is shown: a checked image as a download with its record, one that failed the
// check among the failed ones.
void TransferSession::Archive(const MemoryImage& image, const LocalDateTime& transferTime) {
  try {
    if (!CheckImage(image)) {
      ArchiveFailedImage(ArchiveFolder(), image, transferTime);
      return;
    }
    archived_ = ArchiveDownload(ArchiveFolder(), image, transferTime);
  } catch (const YaroError& error) {
    emit archiveFailed(tr("Die Übertragung wird nicht archiviert: %1").arg(TranslatedError(error)));
  }
}

void TransferSession::RecordTheEnd(ListEnd end) {
  if (!archived_) {
    return;
  }
  try {
    UpdateArchiveRecord(*archived_, {transferTime_, diveList_.Merges(), end});
  } catch (const YaroError& error) {
    emit archiveFailed(tr("Das Ende der Übertragung wird nicht im Archiv vermerkt: %1")
                           .arg(TranslatedError(error)));
  }
  archived_.reset();
}

void TransferSession::OnSequenceEnded(const TransferOutcome& outcome) {
  TransferReport report;
  report.outcome = outcome;
  if (archived_) {
    report.archivedImage = archived_->image;
  }
  RecordTheEnd(ListEndOf(outcome.end));
  End(report);
}

void TransferSession::Fail(const QString& reason) {
  RecordTheEnd(ListEnd::NotWritten);
  port_.Close();
  running_ = false;
  emit runningChanged(false);
  emit failed(reason);
}

void TransferSession::End(const TransferReport& report) {
  port_.Close();
  running_ = false;
  emit runningChanged(false);
  emit ended(report);
}

}  // namespace yaro
