#include "cli/download.h"

#include <unistd.h>

#include <QCoreApplication>
#include <iostream>
#include <optional>
#include <regex>

#include "archive_on_disk/archive_store.h"
#include "archive_on_disk/new_dives_in_archive.h"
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
#include "image/image_check.h"
#include "serial/open_port.h"
#include "serial/port_reception.h"
#include "texts/errors.h"
#include "transfer/reception_display.h"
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

// Keeps the received image before the list is printed: a checked one as a download with its
// record, one that failed the check among the failed ones. A failure is one line, and the
// transfer goes on without the archive.
std::optional<ArchivedDownload> Archive(const MemoryImage& image,
                                        const LocalDateTime& transferTime) {
  try {
    if (!CheckImage(image)) {
      ArchiveFailedImage(ArchiveFolder(), image, transferTime);
      return std::nullopt;
    }
    return ArchiveDownload(ArchiveFolder(), image, transferTime);
  } catch (const YaroError& error) {
    std::cerr << Filled(Tr("yaro::cli", "Die Übertragung wird nicht archiviert: %1"),
                        ErrorText(error))
              << "\n";
    return std::nullopt;
  }
}

// download takes no merges and accepts the list once it is printed, so the job's result tells
// the end: accepted when every file asked for was written. Any failure counts as not written,
// even one of the printout alone: a later download then offers those dives again rather than
// lose them.
void RecordTheEnd(ArchivedDownload& download, const LocalDateTime& transferTime, int jobResult) {
  const ListEnd end = jobResult == 0 ? ListEnd::Accepted : ListEnd::NotWritten;
  try {
    UpdateArchiveRecord(download, {transferTime, {}, end});
  } catch (const YaroError& error) {
    std::cerr << Filled(
                     Tr("yaro::cli", "Das Ende der Übertragung wird nicht im Archiv vermerkt: %1"),
                     ErrorText(error))
              << "\n";
  }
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
  const Reception reception = Receive(port, image);
  if (reception.result.end == ReceptionEnd::Failed) {
    std::cerr << FixedCoreText(kCommunicationMessage) << "\n"
              << ErrorText(reception.result.failure) << "\n";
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
      std::cerr << ErrorText(error) << "\n";
      dumped = false;
    }
  }
  const std::string writtenDump = dumped ? options.dump : "";
  const LocalDateTime& transferTime = reception.result.transferTime;
  // Before this download is archived: only the earlier ones count.
  std::optional<std::vector<bool>> newDives;
  if (options.onlyNew && CheckImage(image)) {
    NewDivesInArchive found = NewDivesOfImage(image, ArchiveFolder());
    for (const CoreText& sentence : found.skipped) {
      std::cerr << ErrorText(sentence) << "\n";
    }
    newDives = std::move(found.newDives);
  }
  std::optional<ArchivedDownload> archived;
  if (options.archive) {
    archived = Archive(image, transferTime);
  }
  const int result =
      RunLogbookJob(image, transferTime, options, writtenDump, std::cout, std::cerr, newDives);
  if (archived) {
    RecordTheEnd(*archived, transferTime, result);
  }
  return result == 0 && !dumped ? 1 : result;
}

}  // namespace yaro::cli
