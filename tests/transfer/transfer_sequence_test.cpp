// The one order of the steps after the reception, against a front end that records what it is
// asked, on the bundled sample image.
#include "transfer/transfer_sequence.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "divelist/dive_merge.h"
#include "export/logbook_file.h"
#include "sample_image.h"
#include "transfer/errors.h"
#include "transfer/image_check.h"

namespace yaro {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr LocalDateTime kTransferTime{2024, 9, 1, 2, 19, 30, 0, 0};

MemoryImage Sample() {
  MemoryImage image{};
  const auto sample = sample::BundledSampleImage();
  std::copy(sample.begin(), sample.end(), image.begin());
  return image;
}

class RecordingFrontEnd : public TransferFrontEnd {
 public:
  bool fileThere = false;
  DiveListResult answer = DiveListResult::Accepted;
  std::function<void(UnpackedLogbook&)> merges = [](UnpackedLogbook&) {};
  std::function<void()> write = [] {};  // may throw as the disk does

  std::vector<std::string> calls;
  int divesShown = 0;
  Bytes written;

  bool FileExists(const std::string& path) override {
    calls.push_back("exists " + path);
    return fileThere;
  }
  DiveListResult ShowDiveList(UnpackedTransfer& transfer) override {
    calls.push_back("list");
    divesShown = transfer.logbook.DiveCount;
    merges(transfer.logbook);
    return answer;
  }
  void WriteFile(const std::string& path, std::span<const std::uint8_t> bytes) override {
    calls.push_back("write " + path);
    write();
    written.assign(bytes.begin(), bytes.end());
  }
};

struct SequenceCase {
  const char* name;
  std::string path;
  bool brokenChecksum;
  std::function<void(RecordingFrontEnd&)> arrange;
  TransferOutcome outcome;
  std::vector<std::string> calls;
};

class TransferSequenceTest : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(TransferSequenceTest, RunsTheStepsInTheirOrderAndStopsAtTheFirstThatFails) {
  const SequenceCase& c = GetParam();
  MemoryImage image = Sample();
  if (c.brokenChecksum) {
    image[kChecksumLow] ^= 0x01;
  }
  RecordingFrontEnd frontEnd;
  c.arrange(frontEnd);
  EXPECT_EQ(RunTransferSequence(image, kTransferTime, c.path, frontEnd), c.outcome);
  EXPECT_EQ(frontEnd.calls, c.calls);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TransferSequenceTest,
    ::testing::Values(
        SequenceCase{"Written",
                     "a.log",
                     false,
                     [](RecordingFrontEnd&) {},
                     {TransferEnd::Written, ""},
                     {"exists a.log", "list", "write a.log"}},
        SequenceCase{"AWrongChecksumComesBeforeAnExistingFile",
                     "a.log",
                     true,
                     [](RecordingFrontEnd& f) { f.fileThere = true; },
                     {TransferEnd::ImageInvalid, ""},
                     {}},
        SequenceCase{"AnExistingFileBeforeTheList",
                     "a.log",
                     false,
                     [](RecordingFrontEnd& f) { f.fileThere = true; },
                     {TransferEnd::FileExists, ""},
                     {"exists a.log"}},
        SequenceCase{"TheListCancelled",
                     "a.log",
                     false,
                     [](RecordingFrontEnd& f) { f.answer = DiveListResult::Cancelled; },
                     {TransferEnd::ListCancelled, ""},
                     {"exists a.log", "list"}},
        SequenceCase{"AFileThatAppearedWhileTheListWasOpen",
                     "a.log",
                     false,
                     [](RecordingFrontEnd& f) {
                       f.write = [] { throw FileExistsError("Fehler: Datei existiert!"); };
                     },
                     {TransferEnd::FileExists, ""},
                     {"exists a.log", "list", "write a.log"}},
        SequenceCase{
            "AFolderThatIsMissing",
            "a.log",
            false,
            [](RecordingFrontEnd& f) { f.write = [] { throw FileCreateError("kein Ordner"); }; },
            {TransferEnd::FileNotCreated, "kein Ordner"},
            {"exists a.log", "list", "write a.log"}},
        SequenceCase{"AFullDisk",
                     "a.log",
                     false,
                     [](RecordingFrontEnd& f) {
                       f.write = [] { throw FileAccessError("Der Datenträger ist voll"); };
                     },
                     {TransferEnd::FileNotWritten, "Der Datenträger ist voll"},
                     {"exists a.log", "list", "write a.log"}},
        SequenceCase{"NoPathListsOnly",
                     "",
                     false,
                     [](RecordingFrontEnd& f) { f.fileThere = true; },
                     {TransferEnd::Listed, ""},
                     {"list"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TransferSequence, TheListShowsTheUnpackedDivesAndTheFileHoldsThemAsMerged) {
  RecordingFrontEnd frontEnd;
  frontEnd.merges = [](UnpackedLogbook& logbook) {
    ASSERT_EQ(MergeDive(logbook, 8), MergeResult::Merged);
  };
  ASSERT_EQ(RunTransferSequence(Sample(), kTransferTime, "a.log", frontEnd).end,
            TransferEnd::Written);
  EXPECT_EQ(frontEnd.divesShown, 8);

  UnpackedTransfer merged = UnpackTransfer(Sample(), kTransferTime);
  ASSERT_EQ(MergeDive(merged.logbook, 8), MergeResult::Merged);
  EXPECT_EQ(frontEnd.written, LogbookFileBytes(merged.image, merged.logbook, merged.clockOffset));
  ASSERT_GE(frontEnd.written.size(), 12u);
  EXPECT_EQ(frontEnd.written[6], 7) << "the header counts the merged dives";
}

TEST(UnpackTransfer, KeepsTheImageAndTheTimeAndRelatesTheClock) {
  const UnpackedTransfer transfer = UnpackTransfer(Sample(), kTransferTime);
  EXPECT_EQ(transfer.image, Sample());
  EXPECT_EQ(transfer.transferTime.hour, kTransferTime.hour);
  EXPECT_EQ(transfer.logbook.DiveCount, 8);
  EXPECT_EQ(transfer.logbook.ProfileCount, 4);
  // The sample's clock is 2 min 20 s behind the PC's, plus the minute's lead: 200 s in
  // half-second ticks.
  EXPECT_EQ(transfer.clockOffset, 400);
}

}  // namespace
}  // namespace yaro
