// The page's transfer as plain C++: the core's sequence in its two halves around the dive list,
// with the list's merges by the desktop's rules and the files kept as bytes. The embind layer
// (yaro_core_module.cpp) hands it to the page as it is.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "decoding/decoded_transfer.h"
#include "decoding/profile_samples.h"
#include "divelist/computer_info.h"
#include "divelist/profile_scale.h"
#include "texts/core_text.h"
#include "transfer/transfer_sequence.h"
#include "web_binding/page_archive.h"
#include "web_binding/page_file_sink.h"

namespace yaro {

struct PageOptions {
  bool uddf = false;          // a UDDF file beside the logbook
  bool onlyNew = false;       // only the dives no earlier download has written
  bool keepDownloads = true;  // "Übertragungen archivieren"
};

// The files the transfer time names, as the archive names a download: "2026-12-22_10-15-00.log",
// and with options.uddf "2026-12-22_10-15-00.uddf".
TransferFiles PageFileNames(const LocalDateTime& transferTime, const PageOptions& options);

// How a transfer ended, what the diver is told of it, and the files it wrote.
struct PageOutcome {
  TransferOutcome outcome;
  // The desktop's message for this end; none where the desktop tells nothing (written, the list
  // cancelled). For FileNotCreated the desktop shows the outcome's reason under it.
  std::optional<CoreText> message;
  std::vector<PageFile> files;
};

// The desktop's message for an end. imageFile names the file the image came from, empty for an
// image received over the line: a file that fails the check is the file's fault.
std::optional<CoreText> MessageOfEnd(const TransferOutcome& outcome, const std::string& imageFile);

// The profile of a line as the profile window shows it: its caption, the points, the list's
// maximum depth and the axes; the description is the words for a screen reader, or, without
// points, the text the window shows instead (no profile stored, no samples).
struct PageProfile {
  CoreText caption;
  std::vector<ProfilePoint> points;
  int maximumDepthCentimetres = 0;
  ProfileScale scale;
  CoreText description;
};

// The profile of one dive, of a transfer's list or of the whole logbook.
PageProfile ProfileOfDive(const Dive& dive, const std::string& decimalSeparator);

class PageTransfer {
 public:
  PageTransfer(const MemoryImage& image, const LocalDateTime& transferTime,
               const PageOptions& options, std::unique_ptr<DownloadArchive> archive,
               std::string imageFile = "");
  // With the page's archive, whose sentences and kept images the transfer then gives.
  PageTransfer(const MemoryImage& image, const LocalDateTime& transferTime,
               const PageOptions& options, std::unique_ptr<PageArchive> archive,
               std::string imageFile = "");

  // The merges remembered of an archived download, made again at the start where they can be,
  // as the desktop makes them when the diver asks.
  void MakeAgainAtStart(std::vector<RememberedMerge> remembered);

  // The first half, up to the list: the outcome when the transfer ends before it. Once only;
  // a second call throws std::logic_error, as do the list's calls before it and after Finish.
  std::optional<PageOutcome> Start();

  // What the page's archive told so far, in order; where it kept the image, or the failed one
  // (empty when it did not, or without the page's archive).
  std::vector<CoreText> ArchiveSentences() const;
  std::string KeptImage() const;
  std::string KeptFailedImage() const;

  // While the list is shown (after Start gave no outcome).
  ComputerInfoTexts ComputerInfo() const;
  std::vector<std::string> Lines(const std::string& decimalSeparator) const;
  // The merge of the line's dive into the one before it, offered only where it can be made.
  bool CanMerge(int lineIndex) const;
  bool Merge(int lineIndex);
  // With only the new dives chosen: their number in the list as the merges leave it.
  std::optional<int> NewDiveCount() const;
  // None for the separator line or a line that is not there.
  std::optional<PageProfile> Profile(int lineIndex, const std::string& decimalSeparator) const;

  // The second half, after the diver's answer: the files written, the end recorded. Once only,
  // after a Start that came to the list.
  PageOutcome Finish(bool accepted);

 private:
  enum class Stage { BeforeTheList, Listed, Ended };

  void Expect(Stage stage) const;
  int DiveOfLine(int lineIndex) const;
  PageOutcome OutcomeOf(const TransferOutcome& outcome) const;

  MemoryImage image_;
  LocalDateTime transferTime_;
  TransferFiles files_;
  const PageArchive* pageArchive_ = nullptr;  // archive_ when it is the page's
  std::unique_ptr<DownloadArchive> archive_;
  std::string imageFile_;
  PageFileSink sink_;
  ListedTransfer listed_;
  DecodedTransfer decoded_;
  std::vector<RememberedMerge> remembered_;
  std::vector<RememberedMerge> merges_;
  Stage stage_ = Stage::BeforeTheList;
};

}  // namespace yaro
