#include "cli/logbook_job.h"

#include <clocale>
#include <optional>
#include <ostream>
#include <sstream>

#include "cli/merge_refusal.h"
#include "cli/printed_output.h"
#include "decoding/device_clock.h"
#include "divelist/computer_info.h"
#include "divelist/dive_list.h"
#include "divelist/dive_merge.h"
#include "export/logbook_writer.h"
#include "platform/atomic_file.h"
#include "transfer/image_check.h"
#include "transfer/unpack.h"

namespace yaro::cli {

namespace {

constexpr const char* kImageErrorMessage = "Fehler bei der Datenübertragung!";
constexpr const char* kFileExistsMessage = "Fehler: Datei existiert!";
constexpr const char* kFileAccessMessage = "Fehler bei Dateizugriff !";

}  // namespace

std::string LocaleDecimalSeparator() {
  std::setlocale(LC_NUMERIC, "");
  const std::string point = std::localeconv()->decimal_point;
  std::setlocale(LC_NUMERIC, "C");
  return point.empty() ? "." : point;
}

void PrintReport(std::ostream& out, const ComputerInfoTexts& info,
                 const std::vector<std::string>& lines) {
  out << info.model << "\n"
      << "Aladin Datum: " << info.computerDate << "\n"
      << "System Datum: " << info.systemDate << "\n"
      << "Gesamt TG: " << info.totalDives << "\n"
      << "Batterie: " << info.battery << "\n"
      << "Aladin Serial # " << info.serialNumber << "\n"
      << "Tauchgänge: " << info.diveCount << "\n"
      << "Profile: " << info.profiles << "\n"
      << kDiveListHeader << "\n";
  for (const std::string& line : lines) {
    out << line << "\n";
  }
}

namespace {

// The job itself; outputFailure is set when the report did not reach out.
int DecodeShowAndWrite(SharedState& state, const Options& options, std::ostream& out,
                       std::ostream& err, std::optional<std::string>& outputFailure) {
  try {
    CheckImage(state);
    if (state.ImageError) {
      err << kImageErrorMessage << "\n";
      return 1;
    }
    UnpackImage(state);
    ComputeClockOffset(state);

    const bool writes = !options.log.empty();
    if (writes) {
      state.LogFilePath = options.log;
      if (FileExists(state.LogFilePath)) {
        err << kFileExistsMessage << "\n";
        return 1;
      }
    }

    const std::string separator = options.decimalSeparator.value_or(LocaleDecimalSeparator());
    std::vector<std::string> lines = FillDiveList(state, separator);
    // The panel is filled when the list window opens, before any merge.
    const ComputerInfoTexts info = ComputerInfo(state);
    for (std::size_t n = 0; n < options.merges.size(); ++n) {
      const int dive = options.merges[n];
      const MergeResult result = MergeDive(state, dive);
      if (result != MergeResult::Merged) {
        err << MergeRefusalMessage(dive, result, state.DiveCount, n + 1, options.merges.size())
            << "\n";
        return 1;
      }
      lines = DiveListLines(state, separator);
    }
    std::ostringstream report;
    PrintReport(report, info, lines);
    // The logbook is written all the same: the diver's dives matter more than the printout.
    outputFailure = PrintWhole(out, report.str());

    if (writes) {
      state.FileError = false;
      WriteAcceptedLogbook(state);
      if (state.FileError) {
        err << kFileAccessMessage << "\n";
        return 1;
      }
    }
    return 0;
  } catch (const std::exception& error) {
    err << error.what() << "\n";
    return 1;
  }
}

}  // namespace

int RunLogbookJob(SharedState& state, const Options& options, std::ostream& out,
                  std::ostream& err) {
  std::optional<std::string> outputFailure;
  const int result = DecodeShowAndWrite(state, options, out, err, outputFailure);
  if (!outputFailure) {
    return result;
  }
  const bool written = result == 0 && !options.log.empty();
  err << OutputFailureMessage(*outputFailure, written ? options.log : "") << "\n";
  return 1;
}

}  // namespace yaro::cli
