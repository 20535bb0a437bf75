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

// OutputFailureText and whether the logbook at
// writtenLogbook was written, and the UDDF file at writtenUddf; each empty when it was not.
std::string OutputFailureMessage(const std::string& reason, const std::string& writtenLogbook,
                                 const std::string& writtenUddf = "");

}  // namespace yaro::cli
