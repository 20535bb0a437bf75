// The one order of the steps after the reception, against a front end that records what it is
// asked, on the bundled sample image.
#include "transfer/transfer_sequence.h"
#include "support/sample_transfer.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

#include "divelist/dive_merge.h"
#include "export/logbook_file.h"
#include "image/image_check.h"
#include "sample_image.h"

namespace yaro {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Used both for the sequence under test and for the transfers the tests unpack themselves; the
// clock offsets compared below agree only if both start from the same time.
constexpr LocalDateTime kTransferTime{2024, 9, 1, 2, 19, 30, 0, 0};

// Both ends of the sequence in one, so that their calls are recorded in one order.
class RecordingFrontEnd : public DiveListReview, public TransferFileSink {
 public:
  // Paths that FileExists reports as taken. The two write methods don't look here, so a file that
  // appears after the check is staged through their results instead.
  std::set<std::string> existing;
  DiveListResult answer = DiveListResult::Accepted;
  // Stands in for the diver merging dives in the open list. It gets the sequence's own logbook, so
  // its changes reach whatever is written afterwards.
  std::function<void(UnpackedLogbook&)> merges = [](UnpackedLogbook&) {};
  FileWriteResult write;  // what the disk makes of the logbook file
  FileWriteResult uddf;   // and of the UDDF file

  // One entry per call, in order, with the path where there is one. The tests compare the whole
  // list, so an extra, missing or swapped step fails.
  std::vector<std::string> calls;
  int divesShown = 0;
  Bytes written;
  DecodedTransfer uddfTransfer;

  bool FileExists(const std::string& path) override {
    calls.push_back("exists " + path);
    return existing.contains(path);
  }
  DiveListResult ShowDiveList(UnpackedTransfer& transfer) override {
    calls.push_back("list");
    // Taken before the merges run, so it holds the number of dives the list was opened with.
    divesShown = transfer.logbook.diveCount;
    merges(transfer.logbook);
    return answer;
  }
  FileWriteResult WriteFile(const std::string& path, std::span<const std::uint8_t> bytes) override {
    calls.push_back("write " + path);
    // A result left at its default must count as written: the cases that arrange nothing expect
    // success. After a staged failure the bytes stay empty, as if nothing had reached the disk.
    if (write.end == FileWriteEnd::Written) {
      // Copied, because the span only borrows the caller's bytes and the tests read them after the
      // sequence has returned.
      written.assign(bytes.begin(), bytes.end());
    }
    return write;
  }
  FileWriteResult WriteUddf(const std::string& path, const DecodedTransfer& transfer) override {
    calls.push_back("uddf " + path);
    // Kept whatever result is staged, unlike the logbook bytes.
    uddfTransfer = transfer;
    return uddf;
  }
};

// An empty path means that this file isn't wanted: it is neither checked for nor written.
const TransferFiles kLogbook{"a.log", ""};
const TransferFiles kBoth{"a.log", "a.uddf"};
const TransferFiles kUddf{"", "a.uddf"};

// One run of the sequence: the files asked for, how the front end is prepared, and the outcome and
// calls expected. The outcome's three values are the end reached, the message to pass on and the
// path concerned.
struct SequenceCase {
  const char* name;
  TransferFiles files;
  bool brokenChecksum;
  std::function<void(RecordingFrontEnd&)> arrange;
  TransferOutcome outcome;
  std::vector<std::string> calls;
};

class TransferSequenceTest : public ::testing::TestWithParam<SequenceCase> {};

// The outcome alone can't show that the sequence stopped in time, so the calls are compared too: a
// step run after a failure would leave an extra entry.
TEST_P(TransferSequenceTest, RunsTheStepsInTheirOrderAndStopsAtTheFirstThatFails) {
  const SequenceCase& c = GetParam();
  MemoryImage image = testing::SampleImage();
  if (c.brokenChecksum) {
    // Flipping one bit makes the stored checksum differ from the right one whatever its value, and
    // leaves the dive data untouched.
    image[kChecksumLow] ^= 0x01;
  }
  RecordingFrontEnd frontEnd;
  c.arrange(frontEnd);
  // The same object is passed as review and as file sink, which puts the calls to both into one
  // list.
  EXPECT_EQ(RunTransferSequence(image, kTransferTime, c.files, frontEnd, frontEnd), c.outcome);
  EXPECT_EQ(frontEnd.calls, c.calls);
}

void Nothing(RecordingFrontEnd&) {}

// The message is dropped or passed on depending on the file. For the logbook, or for a UDDF file
// written alone, the outcome is FileExists with an empty message. After a written logbook it is
// UddfNotWritten and carries this text.
const FileWriteResult kAppeared{FileWriteEnd::Exists, "Fehler: Datei existiert!"};
const FileWriteResult kNoFolder{FileWriteEnd::NotCreated, "kein Ordner"};
const FileWriteResult kDiskFull{FileWriteEnd::NotWritten, "Der Datenträger ist voll"};

// The order the cases fix is: checksum, existence of each wanted file, list, logbook, UDDF file. A
// wrong checksum therefore leaves no calls at all, and with both files wanted an existing UDDF
// file is found before the list opens. A UDDF file that fails after the logbook has an end of its
// own, UddfNotWritten, because one file is already on the disk by then. Written alone, it fails
// with the same ends as a logbook.
INSTANTIATE_TEST_SUITE_P(
    Cases, TransferSequenceTest,
    ::testing::Values(
        SequenceCase{"Written",
                     kLogbook,
                     false,
                     Nothing,
                     {TransferEnd::Written, "", ""},
                     {"exists a.log", "list", "write a.log"}},
        SequenceCase{"AWrongChecksumComesBeforeAnExistingFile",
                     kLogbook,
                     true,
                     [](RecordingFrontEnd& f) { f.existing = {"a.log"}; },
                     {TransferEnd::ImageInvalid, "", ""},
                     {}},
        SequenceCase{"AnExistingFileBeforeTheList",
                     kLogbook,
                     false,
                     [](RecordingFrontEnd& f) { f.existing = {"a.log"}; },
                     {TransferEnd::FileExists, "", "a.log"},
                     {"exists a.log"}},
        SequenceCase{"TheListCancelled",
                     kLogbook,
                     false,
                     [](RecordingFrontEnd& f) { f.answer = DiveListResult::Cancelled; },
                     {TransferEnd::ListCancelled, "", ""},
                     {"exists a.log", "list"}},
        SequenceCase{"AMergeRefused",
                     kBoth,
                     false,
                     [](RecordingFrontEnd& f) { f.answer = DiveListResult::MergeRefused; },
                     {TransferEnd::MergeRefused, "", ""},
                     {"exists a.log", "exists a.uddf", "list"}},
        SequenceCase{"AFileThatAppearedWhileTheListWasOpen",
                     kLogbook,
                     false,
                     [](RecordingFrontEnd& f) { f.write = kAppeared; },
                     {TransferEnd::FileExists, "", "a.log"},
                     {"exists a.log", "list", "write a.log"}},
        SequenceCase{"AFolderThatIsMissing",
                     kLogbook,
                     false,
                     [](RecordingFrontEnd& f) { f.write = kNoFolder; },
                     {TransferEnd::FileNotCreated, "kein Ordner", "a.log"},
                     {"exists a.log", "list", "write a.log"}},
        SequenceCase{"AFullDisk",
                     kLogbook,
                     false,
                     [](RecordingFrontEnd& f) { f.write = kDiskFull; },
                     {TransferEnd::FileNotWritten, "Der Datenträger ist voll", "a.log"},
                     {"exists a.log", "list", "write a.log"}},
        SequenceCase{"NoPathListsOnly",
                     {"", ""},
                     false,
                     [](RecordingFrontEnd& f) {
                       // The empty path is listed as existing too, so a check made for a file
                       // nobody asked for would end the run with FileExists instead of Listed.
                       f.existing = {"a.log", "a.uddf", ""};
                     },
                     {TransferEnd::Listed, "", ""},
                     {"list"}},
        SequenceCase{"BothWrittenTheLogbookFirst",
                     kBoth,
                     false,
                     Nothing,
                     {TransferEnd::Written, "", ""},
                     {"exists a.log", "exists a.uddf", "list", "write a.log", "uddf a.uddf"}},
        SequenceCase{"AnExistingUddfFileBeforeTheList",
                     kBoth,
                     false,
                     [](RecordingFrontEnd& f) { f.existing = {"a.uddf"}; },
                     {TransferEnd::FileExists, "", "a.uddf"},
                     {"exists a.log", "exists a.uddf"}},
        SequenceCase{"BothCancelled",
                     kBoth,
                     false,
                     [](RecordingFrontEnd& f) { f.answer = DiveListResult::Cancelled; },
                     {TransferEnd::ListCancelled, "", ""},
                     {"exists a.log", "exists a.uddf", "list"}},
        SequenceCase{"ALogbookThatFailsLeavesTheUddfFileUnwritten",
                     kBoth,
                     false,
                     [](RecordingFrontEnd& f) { f.write = kNoFolder; },
                     {TransferEnd::FileNotCreated, "kein Ordner", "a.log"},
                     {"exists a.log", "exists a.uddf", "list", "write a.log"}},
        SequenceCase{"AUddfFileThatFailsAfterTheLogbook",
                     kBoth,
                     false,
                     [](RecordingFrontEnd& f) { f.uddf = kDiskFull; },
                     {TransferEnd::UddfNotWritten, "Der Datenträger ist voll", "a.uddf"},
                     {"exists a.log", "exists a.uddf", "list", "write a.log", "uddf a.uddf"}},
        SequenceCase{"AUddfFileThatAppearedAfterTheLogbook",
                     kBoth,
                     false,
                     [](RecordingFrontEnd& f) { f.uddf = kAppeared; },
                     {TransferEnd::UddfNotWritten, "Fehler: Datei existiert!", "a.uddf"},
                     {"exists a.log", "exists a.uddf", "list", "write a.log", "uddf a.uddf"}},
        SequenceCase{"UddfOnlyWritten",
                     kUddf,
                     false,
                     Nothing,
                     {TransferEnd::Written, "", ""},
                     {"exists a.uddf", "list", "uddf a.uddf"}},
        SequenceCase{"UddfOnlyExistingBeforeTheList",
                     kUddf,
                     false,
                     [](RecordingFrontEnd& f) { f.existing = {"a.uddf"}; },
                     {TransferEnd::FileExists, "", "a.uddf"},
                     {"exists a.uddf"}},
        SequenceCase{"UddfOnlyThatAppeared",
                     kUddf,
                     false,
                     [](RecordingFrontEnd& f) { f.uddf = kAppeared; },
                     {TransferEnd::FileExists, "", "a.uddf"},
                     {"exists a.uddf", "list", "uddf a.uddf"}},
        SequenceCase{"UddfOnlyInAMissingFolder",
                     kUddf,
                     false,
                     [](RecordingFrontEnd& f) { f.uddf = kNoFolder; },
                     {TransferEnd::FileNotCreated, "kein Ordner", "a.uddf"},
                     {"exists a.uddf", "list", "uddf a.uddf"}},
        SequenceCase{"UddfOnlyOnAFullDisk",
                     kUddf,
                     false,
                     [](RecordingFrontEnd& f) { f.uddf = kDiskFull; },
                     {TransferEnd::FileNotWritten, "Der Datenträger ist voll", "a.uddf"},
                     {"exists a.uddf", "list", "uddf a.uddf"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Follows a merge made in the list through to the file: the list opens with 8 dives, dive 8 is
// merged while it is open, and the bytes must be those of a logbook with 7.
TEST(TransferSequence, TheListShowsTheUnpackedDivesAndTheFileHoldsThemAsMerged) {
  RecordingFrontEnd frontEnd;
  frontEnd.merges = [](UnpackedLogbook& logbook) {
    // A fatal assertion leaves only this lambda, not the test. The sequence goes on, and the
    // comparisons below then fail as well.
    ASSERT_EQ(MergeDive(logbook, 8), MergeResult::Merged);
  };
  ASSERT_EQ(
      RunTransferSequence(testing::SampleImage(), kTransferTime, kLogbook, frontEnd, frontEnd).end,
      TransferEnd::Written);
  EXPECT_EQ(frontEnd.divesShown, 8);

  // The expected bytes come from a second, separately unpacked transfer with the same merge, so
  // they don't depend on what the sequence did with its own.
  UnpackedTransfer merged = UnpackTransfer(testing::SampleImage(), kTransferTime);
  ASSERT_EQ(MergeDive(merged.logbook, 8), MergeResult::Merged);
  EXPECT_EQ(frontEnd.written, LogbookFileBytes(DecodeTransfer(merged)));
  // Fatal, so that the header byte below isn't read beyond the end of a file that is too short.
  ASSERT_GE(frontEnd.written.size(), 12u);
  EXPECT_EQ(frontEnd.written[6], 7) << "the header counts the merged dives";
}

// Unlike the logbook, which arrives as bytes, the UDDF writer gets the decoded transfer. It is
// therefore compared field by field, with dives, computer, clock offset and time each checked
// against a transfer merged the same way.
TEST(TransferSequence, TheUddfFileGetsTheTransferAsTheListLeftIt) {
  RecordingFrontEnd frontEnd;
  frontEnd.merges = [](UnpackedLogbook& logbook) {
    ASSERT_EQ(MergeDive(logbook, 8), MergeResult::Merged);
  };
  ASSERT_EQ(
      RunTransferSequence(testing::SampleImage(), kTransferTime, kBoth, frontEnd, frontEnd).end,
      TransferEnd::Written);

  UnpackedTransfer merged = UnpackTransfer(testing::SampleImage(), kTransferTime);
  ASSERT_EQ(MergeDive(merged.logbook, 8), MergeResult::Merged);
  const DecodedTransfer expected = DecodeTransfer(merged);
  // The plain count comes first: 8 dives less the merged one. It would catch a merge missing from
  // both sides, which the comparison of the dives alone would let pass.
  EXPECT_EQ(frontEnd.uddfTransfer.dives.size(), 7u);
  EXPECT_EQ(frontEnd.uddfTransfer.dives, expected.dives) << "the merged dives";
  EXPECT_EQ(frontEnd.uddfTransfer.computer.serialNumber, expected.computer.serialNumber);
  EXPECT_EQ(frontEnd.uddfTransfer.computer.model, expected.computer.model);
  EXPECT_EQ(frontEnd.uddfTransfer.clockOffset, merged.clockOffset);
  EXPECT_EQ(frontEnd.uddfTransfer.transferTime.minute, kTransferTime.minute);
}

}  // namespace
}  // namespace yaro
