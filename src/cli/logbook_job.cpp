#include "cli/logbook_job.h"

#include <algorithm>
#include <optional>
#include <ostream>
#include <sstream>

#include "archive/new_dives.h"
#include "cli/cli_text.h"
#include "cli/core_text.h"
#include "cli/error_text.h"
#include "cli/merge_refusal.h"
#include "cli/printed_output.h"
#include "divelist/dive_list.h"
#include "file_output/file_system_sink.h"
#include "regional/regional_settings.h"
#include "transfer/transfer_sequence.h"
#include "transfer/user_messages.h"

namespace yaro::cli {

void PrintReport(std::ostream& out, const ComputerInfoTexts& info,
                 const std::vector<std::string>& lines) {
  out << ErrorText(info.model) << "\n"
      << Tr("yaro::cli", "Aladin Datum:") << " " << info.computerDate << "\n"
      << Tr("yaro::cli", "System Datum:") << " " << info.systemDate << "\n"
      << Tr("yaro::cli", "Gesamt TG:") << " " << info.totalDives << "\n"
      << Tr("yaro::cli", "Batterie:") << " " << info.battery << "\n"
      << Tr("yaro::cli", "Aladin Serial #") << " " << info.serialNumber << "\n"
      << Tr("yaro::cli", "Tauchgänge:") << " " << info.diveCount << "\n"
      << Tr("yaro::cli", "Profile:") << " " << info.profiles << "\n"
      << FixedCoreText(kDiveListHeader) << "\n";
  for (const std::string& line : lines) {
    out << line << "\n";
  }
}

namespace {

std::string NewDivesLine(int count) {
  return Filled(FixedCoreText(NewDivesTextForm(count)), std::to_string(count));
}

// The dive list of the command line: the --merge numbers are the diver's double-clicks, and the
// list is accepted once they are all made and the report is printed. A merge that cannot be made
// is refused with its message.
class ReportReview final : public DiveListReview {
 public:
  ReportReview(const Options& options, std::ostream& out, std::ostream& err)
      : options_(options), out_(out), err_(err) {}

  DiveListResult ShowDiveList(UnpackedTransfer& transfer) override {
    const std::string separator = options_.decimalSeparator.value_or(RegionalDecimalSeparator());
    UnpackedLogbook& logbook = transfer.logbook;
    // The list and the panel are filled when the window opens, before any merge: a dive the list
    // cannot show is reported before a merge is tried.
    std::vector<std::string> lines = DiveListLines(DecodeTransfer(transfer), separator);
    const ComputerInfoTexts info =
        ComputerInfo(transfer.image, logbook.diveCount, transfer.transferTime);
    if (const auto refusal = MergeInOrder(logbook, options_.merges)) {
      err_ << *refusal << "\n";
      return DiveListResult::MergeRefused;
    }
    if (!options_.merges.empty()) {
      lines = DiveListLines(DecodeTransfer(transfer), separator);
    }
    std::ostringstream report;
    PrintReport(report, info, lines);
    // The logbook is written all the same: the diver's dives matter more than the printout.
    outputFailure_ = PrintWhole(out_, report.str());
    return DiveListResult::Accepted;
  }

  // Why the report did not reach the output, if it did not.
  const std::optional<std::string>& OutputFailure() const { return outputFailure_; }

 private:
  const Options& options_;
  std::ostream& out_;
  std::ostream& err_;
  std::optional<std::string> outputFailure_;
};

// imageFile: where the image was read from, empty for one just received.
int ExitCode(const TransferOutcome& outcome, const std::string& imageFile, std::ostream& err) {
  switch (outcome.end) {
    case TransferEnd::Written:
    case TransferEnd::Listed:
    case TransferEnd::NoNewDives:
      return 0;
    case TransferEnd::ImageInvalid:
      err << (imageFile.empty() ? FixedCoreText(kInvalidImageMessage)
                                : ErrorText(CoreText(kInvalidImageFileMessage, {imageFile})))
          << "\n";
      return 1;
    case TransferEnd::FileExists:
      err << FileExistsLines(outcome.path);
      return 1;
    case TransferEnd::FileNotCreated:
      err << FixedCoreText(kFileAccessMessage) << "\n";
      return 1;
    case TransferEnd::FileNotWritten:
      err << ErrorText(outcome.reasonText) << "\n";
      return 1;
    case TransferEnd::UddfNotWritten:
      // The closing lines say that the logbook is written.
      err << ErrorText(outcome.reasonText) << "\n";
      return 1;
    case TransferEnd::MergeRefused:
      return 1;  // the refused merge has been reported
    case TransferEnd::ListCancelled:
      break;  // not here: the command line has no diver to cancel the list
  }
  return 1;
}

// With only the new dives chosen: their number, and that none means no file.
std::string NewDivesLines(const TransferOutcome& outcome) {
  if (!outcome.newDiveCount) {
    return "";
  }
  std::string lines = NewDivesLine(*outcome.newDiveCount) + "\n";
  if (outcome.end == TransferEnd::NoNewDives) {
    lines += FixedCoreText(kNoNewDivesMessage) + "\n";
  }
  return lines;
}

// The job of either overload: writtenDump for a download, imageFile for an image read from a file.
int RunJob(const MemoryImage& image, const LocalDateTime& transferTime, const Options& options,
           const std::string& writtenDump, const std::string& imageFile, std::ostream& out,
           std::ostream& err, DownloadArchive& archive) {
  ReportReview review(options, out, err);
  const TransferFiles files{options.log, options.uddf};
  FileSystemSink sink;
  TransferOutcome outcome{TransferEnd::FileNotWritten, "", ""};  // nothing, until the sequence ends
  int result = 1;
  try {
    outcome = RunTransferSequence(image, transferTime, files, review, sink, archive);
    result = ExitCode(outcome, imageFile, err);
  } catch (const std::exception& error) {
    err << ErrorText(error) << "\n";
  }
  const bool written = outcome.end == TransferEnd::Written;
  const bool logbookWritten = written || outcome.end == TransferEnd::UddfNotWritten;
  const WrittenFiles writtenFiles{writtenDump, logbookWritten ? files.logbook : "",
                                  written ? files.uddf : ""};
  // After a failure the lines follow its message; after a success, the report.
  std::optional<std::string> outputFailure = review.OutputFailure();
  if (result != 0) {
    if (!outputFailure && outcome.newDiveCount) {
      outputFailure = PrintWhole(out, NewDivesLines(outcome));
    }
    err << WrittenFileLines(writtenFiles);
  } else if (!outputFailure) {
    outputFailure = PrintWhole(out, NewDivesLines(outcome) + WrittenFileLines(writtenFiles));
  }
  if (!outputFailure) {
    return result;
  }
  err << OutputFailureMessage(*outputFailure, writtenFiles) << "\n";
  return 1;
}

}  // namespace

int RunLogbookJob(const MemoryImage& image, const LocalDateTime& transferTime,
                  const Options& options, const std::string& writtenDump, std::ostream& out,
                  std::ostream& err, DownloadArchive& archive) {
  return RunJob(image, transferTime, options, writtenDump, "", out, err, archive);
}

int RunLogbookJob(const MemoryImage& image, const LocalDateTime& transferTime,
                  const Options& options, const std::string& imageFile, std::ostream& out,
                  std::ostream& err) {
  NothingArchived nothing;
  return RunJob(image, transferTime, options, "", imageFile, out, err, nothing);
}

}  // namespace yaro::cli
