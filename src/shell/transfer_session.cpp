#include "shell/transfer_session.h"

#include "platform/local_clock.h"
#include "platform/open_port.h"
#include "shell/dive_list_front_end.h"
#include "shell/progress_window.h"
#include "shell/uddf_path.h"

namespace yaro {

namespace {

// Once the list is answered and the writer has returned, the device is done with.
bool DeviceDoneWith(TransferEnd end) {
  return end == TransferEnd::Written || end == TransferEnd::UddfNotWritten ||
         end == TransferEnd::ListCancelled || end == TransferEnd::FileNotCreated;
}

}  // namespace

TransferSession::TransferSession(ProgressWindow& progressWindow, DiveListDialog& diveListDialog)
    : progressWindow_(progressWindow), diveListDialog_(diveListDialog) {}

void TransferSession::Start(const Settings& settings) {
  if (running_) {
    return;
  }
  running_ = true;
  settings_ = settings;
  try {
    OpenComPort(port_, settings.ComPortNumber, settings.ExeDir);
  } catch (const SerialPortError& error) {
    port_.SetDTR(false);
    port_.SetOpen(false);
    TransferReport report;
    report.stage = TransferReport::Stage::Port;
    report.portFailure = error.what();
    End(report);
    return;
  }
  // Each transfer its own image, and a cancel button that counts for this reception only.
  image_ = {};
  reception_ = std::make_unique<PortReception>(port_, image_, progressWindow_, LocalNow);
  connect(&progressWindow_, &ProgressWindow::cancelClicked, reception_.get(),
          &PortReception::Cancel);
  // From the event loop, not from within the reception's own handler, which it outlives.
  connect(reception_.get(), &PortReception::ended, this, &TransferSession::OnReceptionEnded,
          Qt::QueuedConnection);
  reception_->Start();
}

void TransferSession::ClosePort() {
  port_.SetOpen(false);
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
  TransferReport report;
  try {
    report = RunSequence(reception);
  } catch (const std::exception& error) {
    running_ = false;
    emit failed(QString::fromStdString(error.what()));
    return;
  }
  End(report);
}

TransferReport TransferSession::RunSequence(const ReceptionResult& reception) {
  DiveListFrontEnd frontEnd(diveListDialog_);
  const TransferFiles files{settings_.LogFilePath,
                            settings_.UddfExport ? UddfPathBeside(settings_.LogFilePath) : ""};
  TransferReport report;
  report.outcome = RunTransferSequence(image_, reception.transferTime, files, frontEnd);
  if (DeviceDoneWith(report.outcome.end)) {
    port_.SetOpen(false);
  }
  return report;
}

void TransferSession::End(const TransferReport& report) {
  running_ = false;
  emit ended(report);
}

}  // namespace yaro
