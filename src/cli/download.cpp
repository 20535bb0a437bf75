#include "cli/download.h"

#include <unistd.h>

#include <QCoreApplication>
#include <iostream>
#include <regex>

#include "cli/ctrl_c_button.h"
#include "cli/logbook_job.h"
#include "cli/output_folder.h"
#include "cli/terminal_front_end.h"
#include "files/atomic_file.h"
#include "files/local_clock.h"
#include "image/errors.h"
#include "image/reception.h"
#include "serial/open_port.h"
#include "serial/port_reception.h"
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
  err << kFileExistsMessage << "\n"
      << "Die Datei " << path << " wird nicht ersetzt.\n";
  return true;
}

struct Reception {
  ReceptionResult result;
  int cancelledBy = 0;  // the signal that ended it, 0 when none did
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
  Reception received{reception.Result(), ctrlC.PressedBy()};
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
    std::cerr << kPortBusyMessage << "\n" << error.what() << "\n";
    port.SetDataTerminalReady(false);
    port.Close();
    return 1;
  }

  MemoryImage image{};
  const Reception reception = Receive(port, image);
  if (reception.result.end == ReceptionEnd::Failed) {
    std::cerr << kCommunicationMessage << "\n" << reception.result.failure << "\n";
    return 1;
  }
  // Closed at once, so that a signal from now on cannot leave the port's lock file behind.
  port.Close();
  if (reception.result.end == ReceptionEnd::Cancelled) {
    return kSignalExitCodeBase + reception.cancelledBy;
  }

  // Saved before the check, so that a transfer fault can be told from a decoding fault.
  bool dumped = true;
  if (!options.dump.empty()) {
    try {
      WriteFileAtomically(options.dump, image, ExistingFile::Keep);
    } catch (const FileAccessError& error) {
      std::cerr << error.what() << "\n";
      dumped = false;
    }
  }
  const std::string writtenDump = dumped ? options.dump : "";
  const int result = RunLogbookJob(image, reception.result.transferTime, options, writtenDump,
                                   std::cout, std::cerr);
  return result == 0 && !dumped ? 1 : result;
}

}  // namespace yaro::cli
