#include "cli/printed_output.h"

#include <cerrno>

#include "files/system_reason.h"

namespace yaro::cli {

std::optional<std::string> PrintWhole(std::ostream& out, const std::string& text) {
  // The stream keeps no reason; the failed write leaves it in errno.
  errno = 0;
  out << text;
  out.flush();
  if (out) {
    return std::nullopt;
  }
  return errno != 0 ? SystemReason(errno) : "Schreibfehler";
}

std::string OutputFailureText(const std::string& reason) {
  return "Die Ausgabe kann nicht geschrieben werden: " + reason + ".";
}

namespace {

std::string WrittenDump(const std::string& path) {
  return "Das Speicherabbild " + path + " wurde geschrieben.";
}

std::string WrittenLogbook(const std::string& path) {
  return "Das Logbuch " + path + " wurde geschrieben.";
}

std::string WrittenUddf(const std::string& path) {
  return "Die UDDF-Datei " + path + " wurde geschrieben.";
}

}  // namespace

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

std::string OutputFailureMessage(const std::string& reason, const WrittenFiles& files) {
  std::string message = OutputFailureText(reason);
  if (!files.dump.empty()) {
    message += " " + WrittenDump(files.dump);
  }
  message += files.logbook.empty() ? " Es wurde kein Logbuch geschrieben."
                                   : " " + WrittenLogbook(files.logbook);
  if (!files.uddf.empty()) {
    message += " " + WrittenUddf(files.uddf);
  }
  return message;
}

}  // namespace yaro::cli
