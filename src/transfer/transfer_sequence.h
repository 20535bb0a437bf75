// The steps of a transfer after the reception, in their one order: check the image, keep it in
// the archive, unpack it, relate the device clock to the PC's, find the new dives, refuse an
// existing file, show the dive list and let the diver merge, write the logbook file, then the UDDF
// file, and record how the list ended. The desktop and yaro-cli run the same sequence; each shows
// the list and reaches the files and the archive its own way.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "archive/dive_identity.h"
#include "decoding/decoded_transfer.h"
#include "decoding/decoding_error.h"
#include "decoding/unpacked_transfer.h"
#include "image/local_date_time.h"
#include "image/memory_image.h"
#include "transfer/download_archive.h"
#include "transfer/file_write_result.h"

namespace yaro {

enum class DiveListResult {
  Accepted,
  Cancelled,     // by the diver
  MergeRefused,  // a merge the program was given cannot be made; its front end says why
};

// The dive list as the diver reviews it: the computer's data and the dives are shown, and the
// diver's merges (MergeDive) change transfer.logbook until the list is answered.
class DiveListReview {
 public:
  virtual ~DiveListReview() = default;
  virtual DiveListResult ShowDiveList(UnpackedTransfer& transfer) = 0;
};

// The files as the sequence reaches them: it looks for them before the list and writes them after.
class TransferFileSink {
 public:
  virtual ~TransferFileSink() = default;
  // True when a file is at the path; a folder does not count.
  virtual bool FileExists(const std::string& path) = 0;
  // Writes the bytes complete or not at all and never over an existing file.
  virtual FileWriteResult WriteFile(const std::string& path,
                                    std::span<const std::uint8_t> bytes) = 0;
  // Writes the dives as the list leaves them as a UDDF file, likewise. The sink makes the XML,
  // since Qt's XML writer is no part of the core.
  virtual FileWriteResult WriteUddf(const std::string& path, const DecodedTransfer& transfer) = 0;
};

// The files a transfer writes; an empty path writes no file and looks for none.
struct TransferFiles {
  std::string logbook;
  std::string uddf;
};

// A transfer while its list is shown: what the list shows and changes, and, with only the new
// dives chosen, the dives as they came, oldest first, and which of them are new.
struct ListedTransfer {
  UnpackedTransfer transfer;
  std::vector<DiveIdentity> received;
  std::optional<std::vector<bool>> receivedNew;
};

// The new dives of the list as the merges leave it, oldest first; none without the choice.
std::optional<std::vector<bool>> NewDivesOfTheList(const ListedTransfer& listed);

// FileExists names the first existing file found, the logbook's before the UDDF file's;
// FileNotCreated and FileNotWritten concern the logbook file, or the UDDF file when no logbook is
// asked for. Nothing is written after them.
enum class TransferEnd {
  Written,         // every file asked for is written
  Listed,          // the list was accepted; no file was asked for
  ImageInvalid,    // checksum, synchronisation or end pointer wrong; nothing unpacked
  FileExists,      // a file at the path, found before the list or when writing
  FileNotCreated,  // missing folder, no permission; nothing written
  FileNotWritten,  // writing failed; nothing left at the path
  UddfNotWritten,  // the logbook file is written, the UDDF file is not
  ListCancelled,   // by the diver; nothing written
  MergeRefused,    // a merge the program was given cannot be made; nothing written
  NoNewDives,      // only the new dives were chosen and the list holds none; nothing written
};

// How the archive records the list's end: accepted only when every file asked for is there;
// anything else after a checked image leaves dives that no file holds.
ListEnd ListEndOf(TransferEnd end);

struct TransferOutcome {
  TransferEnd end = TransferEnd::Written;
  // The error's own message for FileNotCreated, FileNotWritten and UddfNotWritten.
  std::string reason;
  // The file that a FileExists, FileNotCreated, FileNotWritten or UddfNotWritten is about.
  std::string path;
  // The reason as a text, for a shell that translates it.
  CoreText reasonText{};
  // With only the new dives chosen: their number in the list as it ended.
  std::optional<int> newDiveCount{};

  friend bool operator==(const TransferOutcome&, const TransferOutcome&) = default;
};

// Runs the sequence on a received image: the image is kept in the archive first, both files are
// looked for before the list, and written after it, the logbook first, from the dives decoded
// once as the list leaves them; with only the new dives chosen, the files take those alone, and
// none is written without one. The archive records the end. Throws DecodingError for a dive the
// list or a file cannot hold; nothing more is written then, and the end is recorded as not
// written.
TransferOutcome RunTransferSequence(const MemoryImage& image, const LocalDateTime& transferTime,
                                    const TransferFiles& files, DiveListReview& review,
                                    TransferFileSink& sink, DownloadArchive& archive);

// The same with an archive that keeps nothing.
TransferOutcome RunTransferSequence(const MemoryImage& image, const LocalDateTime& transferTime,
                                    const TransferFiles& files, DiveListReview& review,
                                    TransferFileSink& sink);

// The same sequence in its two halves around the list, for a program that shows the list without
// waiting for it. Up to the list: the outcome when the sequence ends before it (its end recorded);
// otherwise none, and listed holds what the list is to show.
std::optional<TransferOutcome> TransferUpToTheList(const MemoryImage& image,
                                                   const LocalDateTime& transferTime,
                                                   const TransferFiles& files,
                                                   TransferFileSink& sink, DownloadArchive& archive,
                                                   ListedTransfer& listed);

// After the diver's answer, with the dives as the list left them in listed.transfer and the
// merges the diver made.
TransferOutcome TransferAfterTheList(const ListedTransfer& listed, const TransferFiles& files,
                                     DiveListResult answer,
                                     const std::vector<RememberedMerge>& merges,
                                     TransferFileSink& sink, DownloadArchive& archive);

// A transfer the diver cancelled as its last byte came in: the image is kept all the same, and
// its list recorded as cancelled.
void KeepCancelledTransfer(const MemoryImage& image, const LocalDateTime& transferTime,
                           DownloadArchive& archive);

// A transfer that cannot go on (a dive the list or a file cannot hold): its end recorded as not
// written.
void RecordAsNotWritten(DownloadArchive& archive, const std::vector<RememberedMerge>& merges);

}  // namespace yaro
