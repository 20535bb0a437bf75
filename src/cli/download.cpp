#include "cli/download.h"

#include <unistd.h>

#include <QCoreApplication>
#include <iostream>
#include <memory>
#include <regex>

#include "archive_on_disk/archive_store.h"
#include "archive_on_disk/disk_archive.h"
#include "cli/cli_text.h"
#include "cli/core_text.h"
#include "cli/ctrl_c_button.h"
#include "cli/error_text.h"
#include "cli/logbook_job.h"
#include "cli/output_folder.h"
#include "cli/printed_output.h"
#include "cli/terminal_front_end.h"
#include "files/atomic_file.h"
#include "files/local_clock.h"
#include "files/removed_on_signal.h"
#include "serial/open_port.h"
#include "serial/port_reception.h"
#include "transfer/reception_display.h"
#include "transfer/transfer_sequence.h"
#include "transfer/user_messages.h"

namespace yaro::cli {

namespace {

constexpr int kSignalExitCodeBase = 128;  // 130 after Ctrl+C, as a shell reports it

// COMn by the rule of the desktop's port buttons (links, then the system's ports); anything else
// is a device path.
void OpenNamedPort(SerialPort& port, const std::string& name) {
  std::smatch number;
  if (std::regex_match(name, number, std::regex("COM([0-9]{1,5})"))) {
    OpenComPort(port, std::stoi(number[1].str()),
                QCoreApplication::applicationDirPath().toStdString());
  } else {
    OpenPort(port, name, name);
  }
}

// A file the download would have to replace; found before the diver starts the transfer.
bool RefuseExistingFile(const std::string& path, std::ostream& err) {
  if (path.empty() || !FileExists(path)) {
    return false;
  }
  err << FileExistsLines(path);
  return true;
}

struct Reception {
  ReceptionResult result;
  int cancelledBy = 0;  // the signal that ended it, 0 when none did
  // From the last byte on, the signals that would end the program, until the archive has the
  // image; none when it did not come.
  std::unique_ptr<SignalsHeld> heldSignals;
};

// The event loop runs until the image is in, the line fails, or Ctrl+C (SIGTERM, SIGHUP) ends
// the wait; the bar's line is ended before anything else is printed.
Reception Receive(SerialPort& port, MemoryImage& image) {
  TerminalFrontEnd display(std::cerr, ::isatty(STDERR_FILENO) == 1);
  PortReception reception(port, image, display, LocalNow);
  CtrlCButton ctrlC([&reception] { reception.Cancel(); });
  QObject::connect(&reception, &PortReception::ended, &reception,
                   [] { QCoreApplication::exit(0); });
  reception.Start();
  if (!reception.Ended()) {
    QCoreApplication::exec();
  }
  ctrlC.TakeWaitingPress();
  Reception received{reception.Result(), ctrlC.PressedBy(), reception.TakeHeldSignals()};
  // A press that came with the last byte is a cancel all the same, whether the loop handled it
  // behind that byte or it still waits.
  if (received.result.end == ReceptionEnd::Received && received.cancelledBy != 0) {
    received.result.end = ReceptionEnd::Cancelled;
  }
  return received;
}

}  // namespace

int RunDownload(const Options& options) {
  if (RefuseOutputsWithoutAFolder(options, std::cerr) ||
      RefuseExistingFile(options.log, std::cerr) || RefuseExistingFile(options.uddf, std::cerr) ||
      RefuseExistingFile(options.dump, std::cerr)) {
    return 1;
  }

  static int argc = 1;
  static char name[] = "yaro-cli";
  static char* argv[] = {name, nullptr};
  const QCoreApplication application(argc, argv);

  SerialPort port;
  try {
    OpenNamedPort(port, options.port);
  } catch (const SerialPortError& error) {
    std::cerr << FixedCoreText(kPortBusyMessage) << "\n" << ErrorText(error) << "\n";
    port.SetDataTerminalReady(false);
    port.Close();
    return 1;
  }

  MemoryImage image{};
  Reception reception = Receive(port, image);
  if (reception.result.end == ReceptionEnd::Failed) {
    std::cerr << FixedCoreText(kCommunicationMessage) << "\n"
              << ErrorText(reception.result.failure) << "\n";
    return 1;
  }
  // Closed at once, so that a signal from now on cannot leave the port's lock file behind.
  port.Close();
  DiskArchive archive(ArchiveFolder(), {options.archive, options.onlyNew},
                      [](const CoreText& sentence) { std::cerr << ErrorText(sentence) << "\n"; });
  archive.LetGoAfterKeeping(std::move(reception.heldSignals));
  if (reception.result.end == ReceptionEnd::Cancelled) {
    if (reception.result.storedBytes == kImageSize) {
      KeepCancelledTransfer(image, reception.result.transferTime, archive);
    }
    return kSignalExitCodeBase + reception.cancelledBy;
  }

  // Saved before the check, so that a transfer fault can be told from a decoding fault.
  bool dumped = true;
  if (!options.dump.empty()) {
    try {
      WriteFileAtomically(options.dump, image, ExistingFile::Keep);
    } catch (const FileAccessError& error) {
      std::cerr << ErrorText(error) << "\n";
      dumped = false;
    }
  }
  const std::string writtenDump = dumped ? options.dump : "";
  const int result = RunLogbookJob(image, reception.result.transferTime, options, writtenDump,
                                   std::cout, std::cerr, archive);
  return result == 0 && !dumped ? 1 : result;
}

}  // namespace yaro::cli
