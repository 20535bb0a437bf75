/*
 * Makes one logbook out of the archive of downloads: reads it, prints the list, then hands the
 * dives to the writers of the logbook file and the UDDF file. RunHistory drives the other
 * functions and returns at the first failure, so each step relies on the checks before it: the
 * output folders, the reading, the one-computer rule of the logbook file, the list, the files.
 * Dives name their download by its index, so the history and the downloads of one reading have to
 * stay together.
 */
#include "cli/history_command.h"

#include <ostream>
#include <set>
#include <sstream>

#include "archive/dive_history.h"
#include "archive/history_lines.h"
#include "archive_on_disk/archive_history.h"
#include "cli/cli_text.h"
#include "cli/core_text.h"
#include "cli/error_text.h"
#include "cli/output_folder.h"
#include "cli/printed_output.h"
#include "decoding/decoded_transfer.h"
#include "decoding/unpacked_transfer.h"
#include "divelist/dive_list.h"
#include "export/history_uddf_input.h"
#include "export/logbook_file.h"
#include "file_output/uddf_writer.h"
#include "files/atomic_file.h"
#include "files/file_errors.h"
#include "program_version/program_version.h"
#include "regional/regional_settings.h"
#include "transfer/sentence.h"
#include "transfer/user_messages.h"

namespace yaro::cli {

namespace {

// The set drops repeats, so its size counts the different computers: five dives from two serial
// numbers give 2. An empty history gives 0, which passes the one-computer check of RunHistory.
std::set<std::string> ComputersOf(const DiveHistory& history) {
  std::set<std::string> computers;
  for (const HistoryDive& dive : history.dives) {
    computers.insert(SerialNumberName(dive.identity.serialNumber));
  }
  return computers;
}

// An empty history still gets the header, followed by a sentence that says so.
std::string ListText(const DiveHistory& history, const std::string& decimalSeparator) {
  std::ostringstream text;
  text << Filled(Tr("yaro::cli", "%1  Gerät"), FixedCoreText(kDiveListHeader)) << "\n";
  for (const std::string& line : HistoryLines(history, decimalSeparator)) {
    text << line << "\n";
  }
  if (history.dives.empty()) {
    text << Tr("yaro::cli", "Im Archiv ist kein Tauchgang.") << "\n";
  }
  return text.str();
}

// The dives of the one computer as a transfer of it, as its newest download that gave a dive
// shows the computer: what the logbook file, which names one computer, is made of.
DecodedTransfer HistoryTransfer(const DiveHistory& history,
                                const std::vector<HistoryDownload>& downloads) {
  // entryDownload is an index into downloads, and the highest counts as the newest: entries 0, 3
  // and 1 choose downloads[3]. There must be at least one download; RunHistory returns before this
  // when the history has no dive.
  std::size_t newest = 0;
  for (const HistoryDive& dive : history.dives) {
    newest = std::max(newest, dive.entryDownload);
  }
  const HistoryDownload& download = downloads[newest];
  DecodedTransfer transfer =
      DecodeTransfer(UnpackTransfer(download.image, download.record.transferTime));
  // Only the computer's data stay from this image. Its own dives give way to those of the history,
  // which may come from other downloads, in the order of the history.
  transfer.dives.clear();
  for (const HistoryDive& dive : history.dives) {
    transfer.dives.push_back(dive.dive);
  }
  return transfer;
}

// Writes one file; false after a failure, which is told on err.
template <typename Write>
bool WriteOutput(const std::string& path, Write write, std::ostream& err) {
  // A taken path gets its own lines, another YaroError its text. Exceptions of other types pass on
  // to the caller.
  try {
    write();
    return true;
  } catch (const FileExistsError&) {
    err << FileExistsLines(path);
  } catch (const YaroError& error) {
    err << ErrorText(error) << "\n";
  }
  return false;
}

// A path enters written only once its write has succeeded, so the closing lines name just the
// files that this run made.
int WriteFiles(const Options& options, const DiveHistory& history,
               const std::vector<HistoryDownload>& downloads, std::ostream& out,
               std::ostream& err) {
  WrittenFiles written;
  bool failed = false;
  if (!options.log.empty()) {
    const DecodedTransfer transfer = HistoryTransfer(history, downloads);
    failed = !WriteOutput(
        options.log,
        [&] { WriteFileAtomically(options.log, LogbookFileBytes(transfer), ExistingFile::Keep); },
        err);
    written.logbook = failed ? "" : options.log;
  }
  // After a logbook that failed, the UDDF file is not tried.
  if (!options.uddf.empty() && !failed) {
    const UddfInput input = HistoryUddfInput(history, downloads, ProgramVersion());
    failed = !WriteOutput(
        options.uddf, [&] { WriteUddfFile(options.uddf, input); }, err);
    written.uddf = failed ? "" : options.uddf;
  }
  if (failed) {
    // These lines follow the failure's message on err. A logbook written before the UDDF file
    // failed is still named here.
    err << WrittenFileLines(written);
    return 1;
  }
  // The files are on the disk by now, so the message of a failed printout gets written too, and
  // the exit code is 1 all the same.
  if (const auto failure = PrintWhole(out, WrittenFileLines(written))) {
    err << OutputFailureMessage(*failure, written) << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int RunHistory(const Options& options, const std::filesystem::path& archive, std::ostream& out,
               std::ostream& err) {
  // Comes before the archive is read, so a refused output ends the command with nothing listed.
  if (RefuseOutputsWithoutAFolder(options, err)) {
    return 1;
  }
  ArchiveHistory read;
  try {
    // An empty options.device means that no --device was given; as nullopt it asks for the dives
    // of all computers.
    read = ReadArchiveHistory(archive, options.device.empty()
                                           ? std::nullopt
                                           : std::optional<std::string>(options.device));
  } catch (const FileAccessError& unreadable) {
    // Not an empty archive: nothing is listed and no file is written.
    err << Sentence(ErrorText(unreadable)) << "\n";
    return 1;
  }
  const DiveHistory& history = read.history;
  // What was left out is told but does not stop the command or change its exit code.
  for (const CoreText& sentence : read.leftOut) {
    err << ErrorText(sentence) << "\n";
  }
  const std::set<std::string> computers = ComputersOf(history);
  // Only the logbook file sets this limit; --uddf alone passes with several computers. The check
  // stands before the printout, so a refused request leaves out empty.
  if (!options.log.empty() && computers.size() > 1) {
    err << Filled(Tr("yaro::cli",
                     "Das Archiv hält Tauchgänge von %1 Tauchcomputern, ein Logbuch (--log) "
                     "nennt nur einen; --device SERIAL wählt den, dessen Tauchgänge in das "
                     "Logbuch kommen (--uddf nimmt alle auf)."),
                  std::to_string(computers.size()))
        << "\n";
    return 1;
  }
  const bool filesAsked = !options.log.empty() || !options.uddf.empty();
  const std::string separator = options.decimalSeparator.value_or(RegionalDecimalSeparator());
  // A list that cannot be printed ends the command before a file is written.
  if (const auto failure = PrintWhole(out, ListText(history, separator))) {
    err << OutputFailureText(*failure) << "\n";
    return 1;
  }
  if (!filesAsked) {
    return 0;
  }
  // Having no dive is a success without a file. HistoryTransfer relies on this return, as it needs
  // a download to show the computer.
  if (history.dives.empty()) {
    out << Tr("yaro::cli", "Es wird keine Datei geschrieben.") << "\n";
    return 0;
  }
  return WriteFiles(options, history, read.downloads, out, err);
}

}  // namespace yaro::cli
