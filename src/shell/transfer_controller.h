// One transfer from the main window's settings: the serial port, which the controller alone
// holds, the reception in the progress window, then the transfer sequence with the dive list
// dialog. The main window only shows what became of it.
#pragma once

#include <string>

#include "decoding/decoding_error.h"
#include "platform/serial_port.h"
#include "shell/settings.h"
#include "transfer/reception.h"
#include "transfer/transfer_sequence.h"

namespace yaro {

class DiveListDialog;
class ProgressWindow;

// Where a transfer ended, and what the main window tells the diver.
struct TransferReport {
  enum class Stage { Port, Reception, Sequence };
  Stage stage = Stage::Sequence;
  std::string portFailure;                          // Port: why it could not be opened
  ReceptionEnd reception = ReceptionEnd::Received;  // Reception: Failed or Cancelled
  TransferOutcome outcome;                          // Sequence
};

class TransferController {
 public:
  TransferController(ProgressWindow& progressWindow, DiveListDialog& diveListDialog);
  TransferController(const TransferController&) = delete;
  TransferController& operator=(const TransferController&) = delete;

  // Opens COM settings.ComPortNumber, receives the image and runs the sequence into
  // settings.LogFilePath, and into the UDDF file beside it when settings.UddfExport is set. A
  // failed or cancelled reception, an invalid image, an existing file, a failed write and a
  // thrown DecodingError leave the port open for the next transfer; it is closed once the
  // logbook is written, the list cancelled or the file could not be created. Throws
  // DecodingError for a dive the list or the file cannot hold.
  TransferReport Run(const Settings& settings);

  void ClosePort();

 private:
  ReceptionResult Receive(MemoryImage& image);

  ProgressWindow& progressWindow_;
  DiveListDialog& diveListDialog_;
  SerialPort port_;
};

}  // namespace yaro
