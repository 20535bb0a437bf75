// What yaro-cli does with an image once it has it: the transfer sequence, with the report on the
// standard output as its dive list.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "cli/options.h"
#include "divelist/computer_info.h"
#include "image/local_date_time.h"
#include "image/memory_image.h"
#include "transfer/download_archive.h"

namespace yaro::cli {

// The computer info panel, the list's column header and every list line.
void PrintReport(std::ostream& out, const ComputerInfoTexts& info,
                 const std::vector<std::string>& lines);

// Runs the transfer sequence on the image received at transferTime: the merges of options.merges
// in their order, the report, and the logbook file and the UDDF file, each unless its path is
// empty. It ends with a line for each file written, writtenDump first when the download saved
// the image there (empty when not): on out after a success, on err after a failure. A report
// that cannot be printed fails the job too, once the files are written or not.
// Returns the exit code; messages go to err.
// The archive keeps the image and records the end (download); with only the new dives chosen
// there, the report is followed by their number, "3 neue Tauchgänge", and the files take only
// those; with none new, no file is written, a line says so, and the job succeeds.
int RunLogbookJob(const MemoryImage& image, const LocalDateTime& transferTime,
                  const Options& options, const std::string& writtenDump, std::ostream& out,
                  std::ostream& err, DownloadArchive& archive);

// The same with nothing archived (convert, info), for the image read from imageFile: an image
// that fails its check is told as that file's fault.
int RunLogbookJob(const MemoryImage& image, const LocalDateTime& transferTime,
                  const Options& options, const std::string& imageFile, std::ostream& out,
                  std::ostream& err);

}  // namespace yaro::cli
