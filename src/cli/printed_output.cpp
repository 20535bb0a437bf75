/*
 * Prints a finished report and words what became of it and of the files written. PrintWhole gives
 * back the reason of a failed print, which OutputFailureText and OutputFailureMessage put into a
 * sentence. WrittenFileLines and OutputFailureMessage share their sentences about files, one as
 * separate lines, the other run together in one.
 */
#include "cli/printed_output.h"

#include <cerrno>

#include "cli/cli_text.h"
#include "cli/core_text.h"
#include "cli/error_text.h"
#include "files/system_reason.h"
#include "transfer/user_messages.h"

namespace yaro::cli {

std::optional<std::string> PrintWhole(std::ostream& out, const std::string& text) {
  // The stream keeps no reason; the failed write leaves it in errno.
  errno = 0;
  out << text;
  // Buffered text may fail only when it goes out, so the stream is tested after the flush.
  out.flush();
  if (out) {
    return std::nullopt;
  }
  // errno can still be 0, for instance when the stream was already bad and nothing was written.
  return errno != 0 ? ErrorText(SystemReasonText(errno)) : Tr("yaro::cli", "Schreibfehler");
}

std::string OutputFailureText(const std::string& reason) {
  return Filled(Tr("yaro::cli", "Die Ausgabe kann nicht geschrieben werden: %1."), reason);
}

namespace {

// This sentence and the two below carry no line break; the caller adds a newline or a blank.
std::string WrittenDump(const std::string& path) {
  return Filled(Tr("yaro::cli", "Das Speicherabbild %1 wurde geschrieben."), path);
}

std::string WrittenLogbook(const std::string& path) {
  return Filled(Tr("yaro::cli", "Das Logbuch %1 wurde geschrieben."), path);
}

std::string WrittenUddf(const std::string& path) {
  return Filled(Tr("yaro::cli", "Die UDDF-Datei %1 wurde geschrieben."), path);
}

}  // namespace

// With no file written the result is empty.
std::string WrittenFileLines(const WrittenFiles& files) {
  std::string lines;
  if (!files.dump.empty()) {
    lines += WrittenDump(files.dump) + "\n";
  }
  if (!files.logbook.empty()) {
    lines += WrittenLogbook(files.logbook) + "\n";
  }
  if (!files.uddf.empty()) {
    lines += WrittenUddf(files.uddf) + "\n";
  }
  return lines;
}

std::string FileExistsLines(const std::string& path) {
  return FixedCoreText(kFileExistsMessage) + "\n" +
         Filled(Tr("yaro::cli", "Die Datei %1 wird nicht ersetzt."), path) + "\n";
}

std::string OutputFailureMessage(const std::string& reason, const WrittenFiles& files) {
  std::string message = OutputFailureText(reason);
  if (!files.dump.empty()) {
    message += " " + WrittenDump(files.dump);
  }
  message += " " + (files.logbook.empty() ? Tr("yaro::cli", "Es wurde kein Logbuch geschrieben.")
                                          : WrittenLogbook(files.logbook));
  if (!files.uddf.empty()) {
    message += " " + WrittenUddf(files.uddf);
  }
  return message;
}

}  // namespace yaro::cli
