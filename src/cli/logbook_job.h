// What yaro-cli does with an image once it is in ImageBuffer: the steps of a transfer after the
// reception, without windows.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "cli/options.h"
#include "divelist/computer_info.h"
#include "transfer/shared_state.h"

namespace yaro::cli {

// The decimal point of the user's locale (LC_NUMERIC).
std::string LocaleDecimalSeparator();

// The computer info panel, the list's column header and every list line.
void PrintReport(std::ostream& out, const ComputerInfoTexts& info,
                 const std::vector<std::string>& lines);

// Checks and unpacks the image, relates the clock to TransferTime, fills the list, runs the
// merges, prints the report and, unless options.log is empty, writes the logbook file. A report
// that cannot be printed fails the job too, once the logbook is written or not.
// Returns the exit code; messages go to err.
int RunLogbookJob(SharedState& state, const Options& options, std::ostream& out, std::ostream& err);

}  // namespace yaro::cli
