// yaro-cli download: the transfer from the dive computer, as the transfer button runs it, on the
// command line.
#pragma once

#include "cli/options.h"

namespace yaro::cli {

// Refuses first an output whose folder cannot take it or whose path is taken. Then opens the
// port, waits for the image (Ctrl+C, SIGTERM or SIGHUP cancels), saves it to
// options.dump when asked, keeps it in the archive unless options.archive is false (one line on
// a failure, which does not change the exit code), then checks, shows and writes it like
// convert, and records in the archive how the list ended. Returns the exit code:
// 0 when the logbook file and the UDDF file asked for were written, 1 after a failure, 128 + the
// signal after a cancel (130 after Ctrl+C).
int RunDownload(const Options& options);

}  // namespace yaro::cli
