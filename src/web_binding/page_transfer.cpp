/*
 * Runs one transfer from a memory image to finished files, in steps the page calls one by one.
 * Start takes it up to the dive list; while that is shown, the page asks for lines and profiles
 * and may merge dives; Finish carries the diver's answer to the end. stage_ guards this order, and
 * a call at the wrong moment throws. listed_ holds the raw transfer and decoded_ its readable
 * form, so whatever changes the first must decode again. Files gather in sink_ and leave with the
 * outcome.
 */
#include "web_binding/page_transfer.h"

#include <algorithm>
#include <stdexcept>

#include "archive/archive_names.h"
#include "archive/dive_identity.h"
#include "archive/new_dives.h"
#include "archive/remembered_merges.h"
#include "divelist/dive_list.h"
#include "divelist/dive_merge.h"
#include "divelist/profile_caption.h"
#include "transfer/sentence.h"
#include "transfer/user_messages.h"

namespace yaro {

// One name for both files, such as "2026-12-22_10-15-00.log" and ".uddf"; an empty second name
// stands for no UDDF file.
TransferFiles PageFileNames(const LocalDateTime& transferTime, const PageOptions& options) {
  const std::string name = DownloadName(transferTime, 1);
  return {name + ".log", options.uddf ? name + ".uddf" : ""};
}

std::optional<CoreText> MessageOfEnd(const TransferOutcome& outcome, const std::string& imageFile) {
  switch (outcome.end) {
    case TransferEnd::ImageInvalid:
      // An image that came from a file has a name in imageFile, and the message then blames that
      // file instead of the transfer.
      return imageFile.empty() ? CoreText(kInvalidImageMessage)
                               : CoreText(kInvalidImageFileMessage, {imageFile});
    case TransferEnd::FileExists:
      return CoreText(kFileExistsMessage);
    case TransferEnd::FileNotCreated:
      return CoreText(kFileAccessMessage);
    case TransferEnd::FileNotWritten:
      return SentenceText(outcome.reasonText);
    case TransferEnd::UddfNotWritten:
      return outcome.reasonText;
    case TransferEnd::NoNewDives:
      return CoreText(kNoNewDivesMessage);
    // These ends have no message. They are listed one by one, without a default, so that a
    // compiler can warn when a new end is left out.
    case TransferEnd::Written:
    case TransferEnd::Listed:
    case TransferEnd::ListCancelled:
    case TransferEnd::MergeRefused:
      break;
  }
  return std::nullopt;
}

// Caption and maximum depth are filled in for every dive. Without a profile, or with one that
// yields no points, the function returns early with a sentence in place of the curve, so ScaleFor
// always has at least one point to work on.
PageProfile ProfileOfDive(const Dive& dive, const std::string& decimalSeparator) {
  PageProfile profile;
  profile.caption = ProfileCaptionText(dive);
  profile.maximumDepthCentimetres = dive.depthCentimetres;
  if (!dive.profile) {
    profile.description = CoreText(kNoProfileText);
    return profile;
  }
  profile.points = ProfilePoints(dive.profile->bytes);
  if (profile.points.empty()) {
    profile.description = CoreText(kNoSamplesText);
    return profile;
  }
  profile.scale = ScaleFor(profile.points, dive.depthCentimetres);
  profile.description = ProfileDescriptionText(dive, profile.points, decimalSeparator);
  return profile;
}

PageTransfer::PageTransfer(const MemoryImage& image, const LocalDateTime& transferTime,
                           const PageOptions& options, std::unique_ptr<DownloadArchive> archive,
                           std::string imageFile)
    : image_(image),
      transferTime_(transferTime),
      files_(PageFileNames(transferTime, options)),
      archive_(std::move(archive)),
      imageFile_(std::move(imageFile)) {}

// Keeps a second, non-owning pointer to the archive for the questions only a PageArchive can
// answer. It has to be taken before the move empties the parameter; as members are initialised in
// the order of their declaration, pageArchive_ must stay declared ahead of archive_.
PageTransfer::PageTransfer(const MemoryImage& image, const LocalDateTime& transferTime,
                           const PageOptions& options, std::unique_ptr<PageArchive> archive,
                           std::string imageFile)
    : image_(image),
      transferTime_(transferTime),
      files_(PageFileNames(transferTime, options)),
      pageArchive_(archive.get()),
      archive_(std::move(archive)),
      imageFile_(std::move(imageFile)) {}

// A call out of the transfer's order is the page's mistake, not the diver's.
void PageTransfer::Expect(Stage stage) const {
  if (stage_ != stage) {
    throw std::logic_error("the page's transfer is called out of its order");
  }
}

void PageTransfer::MakeAgainAtStart(std::vector<RememberedMerge> remembered) {
  // Start is what applies these merges, so they would come too late afterwards. A second call
  // replaces the first list.
  Expect(Stage::BeforeTheList);
  remembered_ = std::move(remembered);
}

std::optional<PageOutcome> PageTransfer::Start() {
  Expect(Stage::BeforeTheList);
  // Set ahead of the work, so that an early end or an exception leaves the transfer closed; Listed
  // is reached only when everything below has succeeded.
  stage_ = Stage::Ended;
  if (const auto outcome =
          TransferUpToTheList(image_, transferTime_, files_, sink_, *archive_, listed_)) {
    return OutcomeOf(*outcome);
  }
  try {
    // Before decoding, so that the list already appears with the earlier merges made.
    ApplyRememberedMerges(listed_.transfer, remembered_);
    decoded_ = DecodeTransfer(listed_.transfer);
  } catch (...) {
    // The archive still gets an end recorded for this transfer, with no merges, before the error
    // goes on to the caller.
    RecordAsNotWritten(*archive_, {});
    throw;
  }
  stage_ = Stage::Listed;
  return std::nullopt;
}

std::vector<CoreText> PageTransfer::ArchiveSentences() const {
  return pageArchive_ != nullptr ? pageArchive_->Told() : std::vector<CoreText>();
}

std::string PageTransfer::KeptImage() const {
  return pageArchive_ != nullptr ? pageArchive_->OnDisk().KeptImage() : "";
}

std::string PageTransfer::KeptFailedImage() const {
  return pageArchive_ != nullptr ? pageArchive_->OnDisk().KeptFailedImage() : "";
}

ComputerInfoTexts PageTransfer::ComputerInfo() const {
  Expect(Stage::Listed);
  const UnpackedTransfer& transfer = listed_.transfer;
  // The qualifier is needed: inside the class, the plain name would find this method instead of
  // the free function.
  return yaro::ComputerInfo(transfer.image, transfer.logbook.diveCount, transfer.transferTime);
}

std::vector<std::string> PageTransfer::Lines(const std::string& decimalSeparator) const {
  Expect(Stage::Listed);
  return DiveListLines(decoded_, decimalSeparator);
}

int PageTransfer::DiveOfLine(int lineIndex) const {
  // The list has one line more than there are dives: with 3 dives, indexes 0 to 3 are passed on.
  // Any other index gives 0, which the callers treat as no dive.
  const int lineCount = static_cast<int>(decoded_.dives.size()) + 1;
  if (lineIndex < 0 || lineIndex >= lineCount) {
    return 0;
  }
  return DiveOfListIndex(lineCount, lineIndex);
}

// Tried on a copy, as the desktop's list does: where the merge would be refused, none is offered.
bool PageTransfer::CanMerge(int lineIndex) const {
  Expect(Stage::Listed);
  const int dive = DiveOfLine(lineIndex);
  UnpackedLogbook trial = listed_.transfer.logbook;
  return dive > 1 && MergeDive(trial, dive) == MergeResult::Merged;
}

bool PageTransfer::Merge(int lineIndex) {
  Expect(Stage::Listed);
  const int dive = DiveOfLine(lineIndex);
  // Rules out 0, a line without a dive, and dive 1, just as CanMerge does.
  if (dive <= 1) {
    return false;
  }
  UnpackedTransfer& transfer = listed_.transfer;
  // Named before the merge, which moves the dives behind it.
  const RememberedMerge merge = MergeToRemember(transfer.image, transfer.logbook, dive);
  // A refused merge returns here, so merges_ holds only merges that were carried out.
  if (MergeDive(transfer.logbook, dive) != MergeResult::Merged) {
    return false;
  }
  merges_.push_back(merge);
  // Lines and Profile read decoded_, which would otherwise still show the two dives apart.
  decoded_ = DecodeTransfer(transfer);
  return true;
}

std::optional<int> PageTransfer::NewDiveCount() const {
  Expect(Stage::Listed);
  const auto newDives = NewDivesOfTheList(listed_);
  // No value means that it cannot be told which dives are new, which differs from a count of 0.
  if (!newDives) {
    return std::nullopt;
  }
  return static_cast<int>(std::count(newDives->begin(), newDives->end(), true));
}

std::optional<PageProfile> PageTransfer::Profile(int lineIndex,
                                                 const std::string& decimalSeparator) const {
  Expect(Stage::Listed);
  const int number = DiveOfLine(lineIndex);
  if (number == 0) {
    return std::nullopt;
  }
  // Dive numbers start at 1, the vector at 0.
  return ProfileOfDive(decoded_.dives.at(static_cast<std::size_t>(number - 1)), decimalSeparator);
}

PageOutcome PageTransfer::Finish(bool accepted) {
  Expect(Stage::Listed);
  // Closed before the files are written, so that even after an exception a second Finish throws
  // instead of writing them again.
  stage_ = Stage::Ended;
  const DiveListResult answer = accepted ? DiveListResult::Accepted : DiveListResult::Cancelled;
  // merges_ has just the merges made through Merge; those applied in Start from remembered_ are
  // not among them.
  return OutcomeOf(TransferAfterTheList(listed_, files_, answer, merges_, sink_, *archive_));
}

PageOutcome PageTransfer::OutcomeOf(const TransferOutcome& outcome) const {
  // Takes the files the sink holds at this moment, whichever way the transfer ended.
  return {outcome, MessageOfEnd(outcome, imageFile_), sink_.Files()};
}

}  // namespace yaro
