/*
 * Carries a transfer from the port through the reception to the dive list, each stage handing on
 * by a signal. Start opens the port and starts a PortReception; OnReceptionEnded passes the filled
 * image to diveList_, whose signals lead to OnSequenceEnded or Fail. End and Fail both clear
 * running_ before they report. settings_, image_ and port_ carry the state between these calls.
 */
#include "shell/transfer_session.h"

#include "files/local_clock.h"
#include "serial/open_port.h"
#include "settings/uddf_path.h"
#include "shell/progress_window.h"

namespace yaro {

namespace {

// Once the list is answered and the writer has returned, the device is done with.
bool DeviceDoneWith(TransferEnd end) {
  return end == TransferEnd::Written || end == TransferEnd::UddfNotWritten ||
         end == TransferEnd::ListCancelled || end == TransferEnd::FileNotCreated;
}

}  // namespace

TransferSession::TransferSession(ProgressWindow& progressWindow, DiveListDialog& diveListDialog)
    : progressWindow_(progressWindow), diveList_(diveListDialog) {
  connect(&diveList_, &DiveListFrontEnd::ended, this, &TransferSession::OnSequenceEnded);
  connect(&diveList_, &DiveListFrontEnd::failed, this, &TransferSession::Fail);
}

void TransferSession::Start(const Settings& settings) {
  running_ = true;
  emit runningChanged(true);
  // A copy, since OnReceptionEnded still needs the paths after Start has returned.
  settings_ = settings;
  try {
    OpenComPort(port_, settings.ComPortNumber, settings.ExeDir);
  } catch (const SerialPortError& error) {
    port_.SetDataTerminalReady(false);
    port_.Close();
    TransferReport report;
    report.stage = TransferReport::Stage::Port;
    report.portFailure = error.what();
    End(report);
    return;
  }
  // Each transfer its own image, and a cancel button that counts for this reception only.
  image_ = {};
  reception_ = std::make_unique<PortReception>(port_, image_, progressWindow_, LocalNow);
  // Qt drops this connection when reception_ is destroyed, so connections do not pile up from one
  // transfer to the next.
  connect(&progressWindow_, &ProgressWindow::cancelClicked, reception_.get(),
          &PortReception::Cancel);
  // From the event loop, not from within the reception's own handler, which it outlives.
  connect(reception_.get(), &PortReception::ended, this, &TransferSession::OnReceptionEnded,
          Qt::QueuedConnection);
  reception_->Start();
}

void TransferSession::ClosePort() {
  port_.Close();
}

void TransferSession::OnReceptionEnded() {
  // Taken out first, because reset() destroys the reception that holds it.
  const ReceptionResult reception = reception_->Result();
  reception_.reset();
  if (reception.end != ReceptionEnd::Received) {
    TransferReport report;
    report.stage = TransferReport::Stage::Reception;
    report.reception = reception.end;
    End(report);
    return;
  }
  const TransferFiles files{settings_.LogFilePath,
                            settings_.UddfExport ? UddfPathBeside(settings_.LogFilePath) : ""};
  // An exception must not leave a slot called from the event loop; passed to Fail, it also ends
  // the running state.
  try {
    diveList_.Start(image_, reception.transferTime, files);
  } catch (const std::exception& error) {
    Fail(QString::fromStdString(error.what()));
  }
}

void TransferSession::OnSequenceEnded(const TransferOutcome& outcome) {
  // After other ends, such as ImageInvalid or FileExists, the port is not closed here.
  if (DeviceDoneWith(outcome.end)) {
    port_.Close();
  }
  TransferReport report;
  report.outcome = outcome;
  End(report);
}

void TransferSession::Fail(const QString& reason) {
  running_ = false;
  emit runningChanged(false);
  emit failed(reason);
}

void TransferSession::End(const TransferReport& report) {
  // Cleared before the signals, so that a listener that starts the next transfer from ended does
  // not have its running_ overwritten.
  running_ = false;
  emit runningChanged(false);
  emit ended(report);
}

}  // namespace yaro
