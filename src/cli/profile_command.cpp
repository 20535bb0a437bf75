/*
 * Takes one dive's depth profile out of a memory image and writes it as CSV or as a picture.
 * RunProfile chains three steps: MergedTransfer reads the image and applies the merges,
 * DiveWithProfile picks the dive from the resulting list, and WriteProfile produces the single
 * output. Failures with a finished message travel as ProfileFailure up to RunProfile, which prints
 * them and returns 1. The dive number therefore refers to the list after the merges, not to the
 * one stored in the image.
 */
#include "cli/profile_command.h"

#include <ostream>
#include <stdexcept>
#include <string_view>

#include "cli/cli_text.h"
#include "cli/core_text.h"
#include "cli/error_text.h"
#include "cli/image_source.h"
#include "cli/merge_refusal.h"
#include "cli/picture_loader.h"
#include "cli/printed_output.h"
#include "divelist/profile_caption.h"
#include "file_output/file_system_sink.h"
#include "files/atomic_file.h"
#include "regional/regional_settings.h"
#include "transfer/sentence.h"
#include "transfer/transfer_sequence.h"
#include "transfer/user_messages.h"

namespace yaro::cli {

namespace {

// The usage text in options.h states this size as 800 × 500, so the two have to change together.
constexpr int kPictureWidth = 800;
constexpr int kPictureHeight = 500;

// Ends the command with its message.
class ProfileFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The system's messages come without a full stop; ours end in "!" already.
constexpr std::string_view kSentenceEnds = ".!";

// The list of the command line without a report: the --merge numbers are the diver's
// double-clicks.
class MergingReview final : public DiveListReview {
 public:
  // Holds only a reference; the merge list must live as long as the review.
  explicit MergingReview(const std::vector<int>& merges) : merges_(merges) {}

  // The merges change the logbook in place, and the copy keeps the result for use after the
  // sequence has ended. It is taken after a refusal too, but MergedTransfer throws before reading
  // it then.
  DiveListResult ShowDiveList(UnpackedTransfer& transfer) override {
    refusal_ = MergeInOrder(transfer.logbook, merges_);
    merged_ = transfer;
    return refusal_ ? DiveListResult::MergeRefused : DiveListResult::Accepted;
  }

  const std::optional<std::string>& Refusal() const { return refusal_; }
  const UnpackedTransfer& Merged() const { return merged_; }

 private:
  const std::vector<int>& merges_;
  std::optional<std::string> refusal_;
  UnpackedTransfer merged_;
};

// The dives of the image as the merges leave them.
DecodedTransfer MergedTransfer(const Options& options) {
  // Declared outside the try block because the image and its transfer time are needed below. Only
  // a YaroError gets its full stop here; other exceptions go on to RunProfile.
  TakenImage taken;
  try {
    taken = TakeImage(options);
  } catch (const YaroError& error) {
    throw ProfileFailure(Sentence(ErrorText(error), kSentenceEnds));
  }
  MergingReview review(options.merges);
  FileSystemSink sink;  // no file is asked for: the sink is never reached
  const TransferOutcome outcome =
      RunTransferSequence(taken.image, taken.transferTime, TransferFiles{}, review, sink);
  // An invalid image is told by the outcome, a refused merge by the review, so both have to be
  // asked before Merged() is used.
  if (outcome.end == TransferEnd::ImageInvalid) {
    throw ProfileFailure(ErrorText(CoreText(kInvalidImageFileMessage, {options.image})));
  }
  if (review.Refusal()) {
    throw ProfileFailure(*review.Refusal());
  }
  return DecodeTransfer(review.Merged());
}

// Dives are numbered from 1. With three dives, n = 3 reads index 2, while 0 and 4 are refused; the
// range check must stay ahead of the cast to an unsigned index.
Dive DiveWithProfile(const DecodedTransfer& transfer, int n) {
  const int count = static_cast<int>(transfer.dives.size());
  if (n < 1 || n > count) {
    const std::string number = std::to_string(n);
    throw ProfileFailure(
        count == 0
            ? Filled(Tr("yaro::cli", "Tauchgang %1 gibt es nicht: die Liste ist leer."), number)
            : Filled(Tr("yaro::cli",
                        "Tauchgang %1 gibt es nicht: die Liste hat nur die Tauchgänge 1 bis %2."),
                     number, std::to_string(count)));
  }
  Dive dive = transfer.dives[static_cast<std::size_t>(n - 1)];
  // WriteProfile dereferences dive.profile without a test of its own and relies on this one.
  if (!dive.profile) {
    throw ProfileFailure(Filled(Tr("yaro::cli", "Für Tauchgang %1 ist kein Profil gespeichert."),
                                std::to_string(n)));
  }
  return dive;
}

// An empty result stands for a failed drawing and is stopped here, before it could be written as
// an empty file.
std::vector<std::uint8_t> Picture(const PictureRequest& request) {
  std::vector<std::uint8_t> bytes = RenderPicture(request);
  if (bytes.empty()) {
    throw ProfileFailure(Tr(
        "yaro::cli", "Das Bild kann nicht gezeichnet werden: Der Arbeitsspeicher reicht nicht."));
  }
  return bytes;
}

void WritePicture(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  try {
    WriteFileAtomically(path, bytes, ExistingFile::Keep);
  } catch (const FileAccessError& error) {
    throw ProfileFailure(Sentence(ErrorText(error), kSentenceEnds));
  }
}

// CSV is finished before the check for points, so a profile without any still prints its header
// line, whereas a picture is refused.
void WriteProfile(const Options& options, const Dive& dive, std::ostream& out) {
  const std::vector<ProfilePoint> points = ProfilePoints(dive.profile->bytes);
  if (options.csv) {
    if (const auto failure = PrintWhole(out, ProfileCsv(points))) {
      throw ProfileFailure(OutputFailureText(*failure));  // a profile writes no logbook
    }
    return;
  }
  if (points.empty()) {
    // A picture of no curve would look like a drawing fault.
    throw ProfileFailure(Filled(Tr("yaro::cli", "Tauchgang %1 hat keine Profilpunkte."),
                                std::to_string(dive.number)));
  }
  // The texts are named locals because the request below receives only pointers into them and into
  // points. They must stay alive and unchanged until the picture has been rendered; a temporary's
  // c_str() would dangle.
  const std::string separator = options.decimalSeparator.value_or(RegionalDecimalSeparator());
  const std::string title = ErrorText(ProfileCaptionText(dive));
  const std::string timeAxis = FixedCoreText(kTimeAxisTitle);
  const std::string depthAxis = FixedCoreText(kDepthAxisTitle);
  const std::string qtFailure =
      Tr("yaro::cli", "Das Bild kann nicht gezeichnet werden: Qt lässt sich nicht starten.");
  // CheckProfile has allowed exactly one output and CSV has returned above, so an empty png path
  // means that svg is set.
  const bool png = !options.png.empty();
  const PictureRequest request{points.data(),         points.size(),
                               dive.depthCentimetres, png ? PictureFormat::Png : PictureFormat::Svg,
                               kPictureWidth,         kPictureHeight,
                               separator.c_str(),     title.c_str(),
                               timeAxis.c_str(),      depthAxis.c_str(),
                               qtFailure.c_str()};
  // The picture is complete before WritePicture starts, so a failed drawing never touches the
  // target path.
  WritePicture(png ? options.png : options.svg, Picture(request));
}

}  // namespace

// The comma separates the columns, and --decimal-separator has no influence here. A point at 20
// seconds becomes a line that starts with "20,".
std::string ProfileCsv(const std::vector<ProfilePoint>& points) {
  std::string text = "time_s,depth_m\n";
  for (const ProfilePoint& point : points) {
    text += std::to_string(point.seconds) + "," + DepthMetresText(point) + "\n";
  }
  return text;
}

// The nested calls run from the inside out, so nothing is written until the image, the merges and
// the dive have all been accepted.
int RunProfile(const Options& options, std::ostream& out, std::ostream& err) {
  try {
    WriteProfile(options, DiveWithProfile(MergedTransfer(options), options.dive.value()), out);
    // ProfileFailure has to be caught first, as it is a std::exception too. Its text is ready to
    // print, while other exceptions still go through ErrorText.
    return 0;
  } catch (const ProfileFailure& failure) {
    err << failure.what() << "\n";
    return 1;
  } catch (const std::exception& error) {
    err << ErrorText(error) << "\n";
    return 1;
  }
}

}  // namespace yaro::cli
