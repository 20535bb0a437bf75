/*
 * Takes a received image through check, archiving, unpacking, the dive list and the file writing,
 * and turns each way of stopping into a TransferOutcome. RunTransferSequence joins
 * TransferUpToTheList, the review and TransferAfterTheList; a caller of the two halves passes the
 * same ListedTransfer to both. It holds the dive identities as received beside the transfer the
 * review may change, so that the new dives can be found after the merges. The archive gets Keep
 * first, then NewDives, and RecordTheEnd last. Exceptions from unpacking, the review, decoding or
 * writing are recorded as not written and thrown on.
 */
#include "transfer/transfer_sequence.h"

#include <algorithm>

#include "archive/new_dives.h"
#include "export/logbook_file.h"
#include "image/image_check.h"

namespace yaro {

namespace {

// Without a default label, a compiler that checks enum switches can point out a FileWriteEnd added
// later.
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

// The dives the files take: with only the new dives chosen, those marked true.
DecodedTransfer DivesToWrite(DecodedTransfer transfer,
                             const std::optional<std::vector<bool>>& newDives) {
  // No value means no choice was made and every dive stays; an empty vector would instead drop
  // them all.
  if (!newDives) {
    return transfer;
  }
  std::vector<Dive> kept;
  // Marks and dives are paired by index, so both must be in the same order. Dives A, B, C with
  // false, true, true leave B, C; a dive beyond the last mark is left out.
  for (std::size_t i = 0; i < transfer.dives.size() && i < newDives->size(); ++i) {
    if ((*newDives)[i]) {
      kept.push_back(transfer.dives[i]);
    }
  }
  transfer.dives = std::move(kept);
  return transfer;
}

TransferOutcome WriteFiles(const DecodedTransfer& transfer, const TransferFiles& files,
                           TransferFileSink& sink) {
  if (!files.logbook.empty()) {
    // The bytes are built before the sink is called, so an exception while building them leaves
    // the path untouched.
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

// For ends reached without an exception: the archive's entry is derived from the very outcome the
// caller gets, so the two cannot disagree.
TransferOutcome Recorded(TransferOutcome outcome, const std::vector<RememberedMerge>& merges,
                         DownloadArchive& archive) {
  archive.RecordTheEnd(ListEndOf(outcome.end), merges);
  return outcome;
}

// Keeps "no choice" (no value) apart from "nothing new" (0): true, false, true gives 2.
std::optional<int> CountOf(const std::optional<std::vector<bool>>& newDives) {
  if (!newDives) {
    return std::nullopt;
  }
  return static_cast<int>(std::count(newDives->begin(), newDives->end(), true));
}

}  // namespace

ListEnd ListEndOf(TransferEnd end) {
  switch (end) {
    case TransferEnd::Written:
    case TransferEnd::Listed:
    // Listed and NoNewDives owe the diver no file, so they count as accepted too.
    case TransferEnd::NoNewDives:
      return ListEnd::Accepted;
    case TransferEnd::ListCancelled:
      return ListEnd::Cancelled;
    case TransferEnd::ImageInvalid:
    case TransferEnd::FileExists:
    case TransferEnd::FileNotCreated:
    case TransferEnd::FileNotWritten:
    case TransferEnd::UddfNotWritten:
    case TransferEnd::MergeRefused:
      break;
  }
  return ListEnd::NotWritten;
}

std::optional<std::vector<bool>> NewDivesOfTheList(const ListedTransfer& listed) {
  if (!listed.receivedNew) {
    return std::nullopt;
  }
  const UnpackedTransfer& shown = listed.transfer;
  // Calls the overload with three arguments, not itself. The identities are taken afresh from the
  // logbook as it stands now, merges included.
  return NewDivesOfTheList(listed.received, *listed.receivedNew,
                           DiveIdentitiesOf(shown.image, shown.logbook));
}

TransferOutcome RunTransferSequence(const MemoryImage& image, const LocalDateTime& transferTime,
                                    const TransferFiles& files, DiveListReview& review,
                                    TransferFileSink& sink, DownloadArchive& archive) {
  ListedTransfer listed;
  if (const auto outcome = TransferUpToTheList(image, transferTime, files, sink, archive, listed)) {
    return *outcome;
  }
  DiveListResult answer = DiveListResult::Cancelled;
  try {
    answer = review.ShowDiveList(listed.transfer);
  } catch (...) {
    // The image is already kept at this point, so its end is recorded before the exception leaves.
    // The review hands over no merges, hence the empty list.
    RecordAsNotWritten(archive, {});
    throw;
  }
  return TransferAfterTheList(listed, files, answer, {}, sink, archive);
}

TransferOutcome RunTransferSequence(const MemoryImage& image, const LocalDateTime& transferTime,
                                    const TransferFiles& files, DiveListReview& review,
                                    TransferFileSink& sink) {
  // Its NewDives gives no value, so every dive is written and newDiveCount stays empty.
  NothingArchived nothing;
  return RunTransferSequence(image, transferTime, files, review, sink, nothing);
}

std::optional<TransferOutcome> TransferUpToTheList(const MemoryImage& image,
                                                   const LocalDateTime& transferTime,
                                                   const TransferFiles& files,
                                                   TransferFileSink& sink, DownloadArchive& archive,
                                                   ListedTransfer& listed) {
  const bool passedCheck = CheckImage(image);
  // First of all: from here on the image is no longer only in memory.
  archive.Keep(image, passedCheck, transferTime);
  // Returns without RecordTheEnd: an image that failed the check never had a list.
  if (!passedCheck) {
    return TransferOutcome{TransferEnd::ImageInvalid, "", ""};
  }
  try {
    listed.transfer = UnpackTransfer(image, transferTime);
    // Taken before the review can merge dives in this logbook; afterwards the dives as received
    // could no longer be told from it.
    listed.received = DiveIdentitiesOf(image, listed.transfer.logbook);
    // After the image is kept, which does not count among the earlier downloads.
    listed.receivedNew = archive.NewDives(image);
  } catch (...) {
    RecordAsNotWritten(archive, {});
    throw;
  }
  // Only now, after the device has sent its data.
  for (const std::string* path : {&files.logbook, &files.uddf}) {
    if (!path->empty() && sink.FileExists(*path)) {
      return Recorded({TransferEnd::FileExists, "", *path}, {}, archive);
    }
  }
  return std::nullopt;
}

TransferOutcome TransferAfterTheList(const ListedTransfer& listed, const TransferFiles& files,
                                     DiveListResult answer,
                                     const std::vector<RememberedMerge>& merges,
                                     TransferFileSink& sink, DownloadArchive& archive) {
  switch (answer) {
    case DiveListResult::Cancelled:
      // The merges are recorded even though no file is written.
      return Recorded({TransferEnd::ListCancelled, "", ""}, merges, archive);
    case DiveListResult::MergeRefused:
      return Recorded({TransferEnd::MergeRefused, "", ""}, merges, archive);
    case DiveListResult::Accepted:
      break;
  }
  const std::optional<std::vector<bool>> newDives = NewDivesOfTheList(listed);
  const std::optional<int> newDiveCount = CountOf(newDives);
  TransferOutcome outcome{TransferEnd::Listed, "", ""};
  // Tested before the paths, so a list without new dives ends as NoNewDives even when no file was
  // asked for, and nothing is decoded. An empty count does not equal 0 and goes on to the writing.
  if (newDiveCount == 0) {
    outcome.end = TransferEnd::NoNewDives;
  } else if (!files.logbook.empty() || !files.uddf.empty()) {
    try {
      // Once, for every file: the merges are done.
      outcome = WriteFiles(DivesToWrite(DecodeTransfer(listed.transfer), newDives), files, sink);
    } catch (...) {
      // Recorded below is not reached after a throw, so the end is still recorded once.
      RecordAsNotWritten(archive, merges);
      throw;
    }
  }
  // Set only now, because WriteFiles replaces the whole outcome.
  outcome.newDiveCount = newDiveCount;
  return Recorded(outcome, merges, archive);
}

void KeepCancelledTransfer(const MemoryImage& image, const LocalDateTime& transferTime,
                           DownloadArchive& archive) {
  // The check only decides how the image is kept; the end is recorded as cancelled either way.
  archive.Keep(image, CheckImage(image), transferTime);
  archive.RecordTheEnd(ListEnd::Cancelled, {});
}

// For the catch blocks, where no TransferEnd exists to pass through ListEndOf; the caller rethrows
// afterwards.
void RecordAsNotWritten(DownloadArchive& archive, const std::vector<RememberedMerge>& merges) {
  archive.RecordTheEnd(ListEnd::NotWritten, merges);
}

}  // namespace yaro
