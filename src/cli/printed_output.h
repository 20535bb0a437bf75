// The report on the standard output may fail like any file: a full disk, a reader that went away.
// The diver must hear of it, and whether the logbook was written all the same.
#pragma once

#include <optional>
#include <ostream>
#include <string>

namespace yaro::cli {

// Prints the text and flushes it; the system's reason when that failed.
std::optional<std::string> PrintWhole(std::ostream& out, const std::string& text);

// "Die Ausgabe kann nicht geschrieben werden: REASON."
std::string OutputFailureText(const std::string& reason);

// The files that a run has written, each path empty when it was not.
struct WrittenFiles {
  std::string dump;
  std::string logbook;
  std::string uddf;
};

// The closing lines of a run, one for each file written: "Das Speicherabbild … wurde
// geschrieben.", "Das Logbuch … wurde geschrieben.", "Die UDDF-Datei … wurde geschrieben.".
std::string WrittenFileLines(const WrittenFiles& files);

// The message that a file exists, and that it is not replaced.
std::string FileExistsLines(const std::string& path);

// OutputFailureText and the files that were written, in one line; whether the logbook was
// written is said either way.
std::string OutputFailureMessage(const std::string& reason, const WrittenFiles& files);

}  // namespace yaro::cli
