#include "transfer/transfer_sequence.h"

#include "export/logbook_file.h"
#include "image/image_check.h"

namespace yaro {

namespace {

TransferEnd EndOf(FileWriteEnd end) {
  switch (end) {
    case FileWriteEnd::Written:
      return TransferEnd::Written;
    case FileWriteEnd::Exists:
      return TransferEnd::FileExists;
    case FileWriteEnd::NotCreated:
      return TransferEnd::FileNotCreated;
    case FileWriteEnd::NotWritten:
      break;
  }
  return TransferEnd::FileNotWritten;
}

// The outcome of the one file that failed, when nothing else is written.
TransferOutcome FailedFile(const FileWriteResult& result, const std::string& path) {
  const TransferEnd end = EndOf(result.end);
  // Another program put a file there while the list was open; it stays as it is, and the
  // diver hears the same words as for one found before the list.
  if (end == TransferEnd::FileExists) {
    return {end, "", path};
  }
  return {end, result.reason, path, result.reasonText};
}

DecodedTransfer DivesToWrite(DecodedTransfer transfer, const std::vector<bool>& divesToWrite) {
  if (divesToWrite.empty()) {
    return transfer;
  }
  std::vector<Dive> kept;
  for (std::size_t i = 0; i < transfer.dives.size() && i < divesToWrite.size(); ++i) {
    if (divesToWrite[i]) {
      kept.push_back(transfer.dives[i]);
    }
  }
  transfer.dives = std::move(kept);
  return transfer;
}

TransferOutcome WriteFiles(const DecodedTransfer& transfer, const TransferFiles& files,
                           TransferFileSink& sink) {
  if (!files.logbook.empty()) {
    const FileWriteResult logbook = sink.WriteFile(files.logbook, LogbookFileBytes(transfer));
    if (logbook.end != FileWriteEnd::Written) {
      return FailedFile(logbook, files.logbook);
    }
  }
  if (!files.uddf.empty()) {
    const FileWriteResult uddf = sink.WriteUddf(files.uddf, transfer);
    if (uddf.end != FileWriteEnd::Written) {
      // The logbook stays: it is complete, and the diver is told that it is there.
      return files.logbook.empty() ? FailedFile(uddf, files.uddf)
                                   : TransferOutcome{TransferEnd::UddfNotWritten, uddf.reason,
                                                     files.uddf, uddf.reasonText};
    }
  }
  return {TransferEnd::Written, "", ""};
}

}  // namespace

TransferOutcome RunTransferSequence(const MemoryImage& image, const LocalDateTime& transferTime,
                                    const TransferFiles& files, DiveListReview& review,
                                    TransferFileSink& sink) {
  UnpackedTransfer transfer;
  if (const auto outcome = TransferUpToTheList(image, transferTime, files, sink, transfer)) {
    return *outcome;
  }
  const DiveListResult answer = review.ShowDiveList(transfer);
  return TransferAfterTheList(transfer, files, answer, sink);
}

std::optional<TransferOutcome> TransferUpToTheList(const MemoryImage& image,
                                                   const LocalDateTime& transferTime,
                                                   const TransferFiles& files,
                                                   TransferFileSink& sink,
                                                   UnpackedTransfer& transfer) {
  if (!CheckImage(image)) {
    return TransferOutcome{TransferEnd::ImageInvalid, "", ""};
  }
  transfer = UnpackTransfer(image, transferTime);
  // Only now, after the device has sent its data.
  for (const std::string* path : {&files.logbook, &files.uddf}) {
    if (!path->empty() && sink.FileExists(*path)) {
      return TransferOutcome{TransferEnd::FileExists, "", *path};
    }
  }
  return std::nullopt;
}

TransferOutcome TransferAfterTheList(const UnpackedTransfer& transfer, const TransferFiles& files,
                                     DiveListResult answer, TransferFileSink& sink) {
  switch (answer) {
    case DiveListResult::Cancelled:
      return {TransferEnd::ListCancelled, "", ""};
    case DiveListResult::MergeRefused:
      return {TransferEnd::MergeRefused, "", ""};
    case DiveListResult::Accepted:
      break;
  }
  if (files.logbook.empty() && files.uddf.empty()) {
    return {TransferEnd::Listed, "", ""};
  }
  // Once, for every file: the merges are done.
  return WriteFiles(DivesToWrite(DecodeTransfer(transfer), files.divesToWrite), files, sink);
}

}  // namespace yaro
