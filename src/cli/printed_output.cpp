#include "cli/printed_output.h"

#include <cerrno>

#include "platform/system_reason.h"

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

std::string OutputFailureMessage(const std::string& reason, const std::string& writtenLogbook,
                                 const std::string& writtenUddf) {
  const std::string logbook = writtenLogbook.empty()
                                  ? "Es wurde kein Logbuch geschrieben."
                                  : "Das Logbuch " + writtenLogbook + " wurde geschrieben.";
  const std::string uddf =
      writtenUddf.empty() ? "" : " Die UDDF-Datei " + writtenUddf + " wurde geschrieben.";
  return OutputFailureText(reason) + " " + logbook + uddf;
}

}  // namespace yaro::cli
