// yaro-cli history: the diver's whole logbook from the archive of downloads, every dive once,
// oldest first, and on request all of them in one logbook file or UDDF file.
#pragma once

#include <filesystem>
#include <iosfwd>

#include "cli/options.h"

namespace yaro::cli {

// Reads the archive (of options.device alone when given), names every file left out and every
// remembered merge that cannot be made on err, prints the list, numbered 1, 2, 3… oldest first
// with the computer's serial number behind each line, then writes options.log and options.uddf
// when asked, never over an existing file. The UDDF file takes every computer, each with its own
// dives; the logbook file names one computer, so an archive of several needs --device for it.
// An archive that cannot be read is said on err, nothing printed. Returns the exit code: 0, or 1
// after a failure.
int RunHistory(const Options& options, const std::filesystem::path& archive, std::ostream& out,
               std::ostream& err);

}  // namespace yaro::cli
