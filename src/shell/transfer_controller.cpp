/*
 * Takes one transfer through port, reception and sequence, and reports the stage at which it
 * ended. Run returns at the first stage that fails, so the dive list is reached only with a
 * received image. The image belongs to the one call, but port_ outlives it and may still be open
 * when Run returns; ClosePort closes it then.
 */
#include "shell/transfer_controller.h"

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

TransferController::TransferController(ProgressWindow& progressWindow,
                                       DiveListDialog& diveListDialog)
    : progressWindow_(progressWindow), diveListDialog_(diveListDialog) {}

TransferReport TransferController::Run(const Settings& settings) {
  TransferReport report;
  try {
    OpenComPort(port_, settings.ComPortNumber, settings.ExeDir);
  } catch (const SerialPortError& error) {
    port_.SetDTR(false);
    port_.SetOpen(false);
    report.stage = TransferReport::Stage::Port;
    report.portFailure = error.what();
    return report;
  }

  MemoryImage image{};
  const ReceptionResult reception = Receive(image);
  if (reception.end != ReceptionEnd::Received) {
    report.stage = TransferReport::Stage::Reception;
    report.reception = reception.end;
    return report;
  }
  DiveListFrontEnd frontEnd(diveListDialog_);
  // An empty second path stands for no UDDF file.
  const TransferFiles files{settings.LogFilePath,
                            settings.UddfExport ? UddfPathBeside(settings.LogFilePath) : ""};
  report.outcome = RunTransferSequence(image, reception.transferTime, files, frontEnd);
  if (DeviceDoneWith(report.outcome.end)) {
    port_.SetOpen(false);
  }
  return report;
}

void TransferController::ClosePort() {
  port_.SetOpen(false);
}

// The cancel button counts for this reception only.
ReceptionResult TransferController::Receive(MemoryImage& image) {
  // The lambda below holds a reference to this local, so the connection must be cut before it
  // goes. Locals are destroyed in reverse order: connection, declared later, disconnects first,
  // also when ReceiveImage throws.
  CancelRequest cancel;
  struct Connection {
    QMetaObject::Connection button;
    ~Connection() { QObject::disconnect(button); }
  } connection{QObject::connect(&progressWindow_, &ProgressWindow::cancelClicked, &progressWindow_,
                                [&cancel] { cancel.Request(); })};
  // LocalNow is passed uncalled, so the clock is read during the reception, not before it.
  return ReceiveImage(image, port_, progressWindow_, cancel, LocalNow);
}

}  // namespace yaro
