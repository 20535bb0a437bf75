// The archive as a step of the one transfer sequence, against a double that records what it is
// asked beside the list and the files: the image is kept before anything else, the new dives are
// asked for after it, and the end is recorded once, by one rule, however the transfer ends.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "image/image_layout.h"
#include "image/unpack.h"
#include "support/sample_transfer.h"
#include "transfer/transfer_sequence.h"

namespace yaro {
namespace {

// Runs the transfer sequence on a sample image and compares the full list of calls it makes with
// the expected one, so a missing, extra or reordered call fails the test. RecordingSteps plays the
// list, the files and the archive and appends a word for each call to one shared vector. A table
// of cases sets its answers before the run and names the expected end, count of new dives and
// calls. The tests after it cover what the table does not: the dives handed to the UDDF file, a
// list that throws, and a cancelled transfer.
constexpr LocalDateTime kTransferTime{2024, 9, 1, 2, 19, 30, 0, 0};

// NotWritten leaves the switch for the last return, so there is a value on every path without a
// default label, and a compiler can still warn about an enumerator not handled here.
std::string EndWord(ListEnd end) {
  switch (end) {
    case ListEnd::Open:
      return "open";
    case ListEnd::Accepted:
      return "accepted";
    case ListEnd::Cancelled:
      return "cancelled";
    case ListEnd::NotWritten:
      break;
  }
  return "not-written";
}

// The list, the files and the archive in one, so that their calls are recorded in one order.
class RecordingSteps : public DiveListReview, public TransferFileSink, public DownloadArchive {
 public:
  std::set<std::string> existing;
  DiveListResult answer = DiveListResult::Accepted;
  bool listThrows = false;
  // Answers only WriteFile. Left at its default it lets the sequence go on to the UDDF file, whose
  // own result is always the default one.
  FileWriteResult write;
  // Which of the image's dives, oldest first, the archive calls new; none: every dive is written.
  std::function<std::optional<std::vector<bool>>(int diveCount)> newDives = [](int) {
    return std::nullopt;
  };

  std::vector<std::string> calls;
  std::size_t divesWritten = 0;

  // The time is checked here because the recorded calls do not contain it; only the outcome of the
  // check goes into the word.
  void Keep(const MemoryImage&, bool passedCheck, const LocalDateTime& transferTime) override {
    EXPECT_EQ(transferTime.year, kTransferTime.year);
    EXPECT_EQ(transferTime.second, kTransferTime.second);
    calls.push_back(passedCheck ? "keep" : "keep failed");
  }
  // The count comes from unpacking the same image, so the answer has one flag for each of its
  // dives.
  std::optional<std::vector<bool>> NewDives(const MemoryImage& image) override {
    calls.push_back("new dives");
    return newDives(UnpackImage(image).diveCount);
  }
  void RecordTheEnd(ListEnd end, const std::vector<RememberedMerge>&) override {
    calls.push_back("end " + EndWord(end));
  }
  DiveListResult ShowDiveList(UnpackedTransfer&) override {
    calls.push_back("list");
    // Thrown after the call is recorded, so "list" still appears among the calls.
    if (listThrows) {
      throw std::runtime_error("a dive the list cannot show");
    }
    return answer;
  }
  bool FileExists(const std::string& path) override {
    calls.push_back("exists " + path);
    return existing.contains(path);
  }
  FileWriteResult WriteFile(const std::string& path, std::span<const std::uint8_t>) override {
    calls.push_back("write " + path);
    return write;
  }
  FileWriteResult WriteUddf(const std::string& path, const DecodedTransfer& transfer) override {
    calls.push_back("uddf " + path);
    // Kept apart from the calls, so that the number of dives that reach the file can be checked on
    // its own.
    divesWritten = transfer.dives.size();
    return {};
  }
};

// The newest two dives new, the others written before.
std::optional<std::vector<bool>> NewestTwoNew(int diveCount) {
  // The flags run from the oldest dive to the newest, so the last two are set: for 8 dives,
  // indices 6 and 7. There must be at least two dives, as the subtraction is unsigned.
  std::vector<bool> fresh(static_cast<std::size_t>(diveCount), false);
  fresh[fresh.size() - 1] = true;
  fresh[fresh.size() - 2] = true;
  return fresh;
}

std::optional<std::vector<bool>> NoneNew(int diveCount) {
  // All false is not the same as no value: this says that no dive is new, while nullopt has every
  // dive written.
  return std::vector<bool>(static_cast<std::size_t>(diveCount), false);
}

struct StepCase {
  const char* name;
  bool brokenChecksum;
  std::function<void(RecordingSteps&)> arrange;
  TransferEnd end;
  std::optional<int> newDiveCount;
  std::vector<std::string> calls;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StepCase. The suite has no name generator, and this is what shows the name of a failing row.
void PrintTo(const StepCase& c, std::ostream* out) {
  *out << c.name;
}

class ArchiveStepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(ArchiveStepTest, KeepsTheImageFirstAndRecordsTheEndOnce) {
  const StepCase& c = GetParam();
  MemoryImage image = testing::SampleImage();
  if (c.brokenChecksum) {
    // Flipping a bit changes the byte whatever it held, so the image no longer passes its check.
    image[kChecksumLow] ^= 0x01;
  }
  RecordingSteps steps;
  c.arrange(steps);
  const TransferOutcome outcome =
      RunTransferSequence(image, kTransferTime, {"a.log", "a.uddf"}, steps, steps, steps);
  EXPECT_EQ(outcome.end, c.end);
  EXPECT_EQ(outcome.newDiveCount, c.newDiveCount);
  EXPECT_EQ(steps.calls, c.calls);
}

// Both paths are looked up before the list is shown, so a file that exists ends the transfer
// before anyone is asked about the dives.
const std::vector<std::string> kUpToTheList = {"keep", "new dives", "exists a.log", "exists a.uddf",
                                               "list"};

// The first vector is taken by value, so each row extends a copy and the shared prefix stays as it
// is.
std::vector<std::string> Then(std::vector<std::string> calls,
                              const std::vector<std::string>& more) {
  calls.insert(calls.end(), more.begin(), more.end());
  return calls;
}

// A failed check stops after the keep, with no question about new dives and no end. A failed write
// of the log also keeps the UDDF file from being tried. With no new dive the list is still shown
// and the end is accepted, but neither file is written.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArchiveStepTest,
    ::testing::Values(
        StepCase{"WrittenIsAccepted", false, [](RecordingSteps&) {}, TransferEnd::Written,
                 std::nullopt, Then(kUpToTheList, {"write a.log", "uddf a.uddf", "end accepted"})},
        StepCase{"AFailedCheckIsKeptAmongTheFailedAndHasNoRecord",
                 true,
                 [](RecordingSteps&) {},
                 TransferEnd::ImageInvalid,
                 std::nullopt,
                 {"keep failed"}},
        StepCase{"AnExistingFileIsNotWritten",
                 false,
                 [](RecordingSteps& s) { s.existing = {"a.uddf"}; },
                 TransferEnd::FileExists,
                 std::nullopt,
                 {"keep", "new dives", "exists a.log", "exists a.uddf", "end not-written"}},
        StepCase{"TheListCancelled", false,
                 [](RecordingSteps& s) { s.answer = DiveListResult::Cancelled; },
                 TransferEnd::ListCancelled, std::nullopt, Then(kUpToTheList, {"end cancelled"})},
        StepCase{"AFullDiskIsNotWritten", false,
                 [](RecordingSteps& s) {
                   s.write = {FileWriteEnd::NotWritten, "Der Datenträger ist voll"};
                 },
                 TransferEnd::FileNotWritten, std::nullopt,
                 Then(kUpToTheList, {"write a.log", "end not-written"})},
        StepCase{"OnlyTheNewDivesAreWritten", false,
                 [](RecordingSteps& s) { s.newDives = NewestTwoNew; }, TransferEnd::Written, 2,
                 Then(kUpToTheList, {"write a.log", "uddf a.uddf", "end accepted"})},
        StepCase{"NoNewDiveWritesNothingAndIsAccepted", false,
                 [](RecordingSteps& s) { s.newDives = NoneNew; }, TransferEnd::NoNewDives, 0,
                 Then(kUpToTheList, {"end accepted"})}));

TEST(ArchiveStep, TheFilesTakeOnlyTheNewDives) {
  RecordingSteps steps;
  steps.newDives = NewestTwoNew;
  // The count in the outcome would not show that the dives were really filtered, so this looks at
  // the transfer handed to WriteUddf.
  RunTransferSequence(testing::SampleImage(), kTransferTime, {"", "a.uddf"}, steps, steps, steps);
  EXPECT_EQ(steps.divesWritten, 2u);
}

// The image is kept and its end recorded before the error goes on to the front end.
TEST(ArchiveStep, AListThatCannotBeShownIsRecordedAsNotWritten) {
  RecordingSteps steps;
  steps.listThrows = true;
  EXPECT_THROW(RunTransferSequence(testing::SampleImage(), kTransferTime, {"a.log", ""}, steps,
                                   steps, steps),
               std::runtime_error);
  // The UDDF path is empty, so no lookup for it stands between the one for a.log and the list.
  EXPECT_EQ(steps.calls, (std::vector<std::string>{"keep", "new dives", "exists a.log", "list",
                                                   "end not-written"}));
}

TEST(ArchiveStep, ACancelWithTheLastByteKeepsTheImageAsCancelled) {
  RecordingSteps steps;
  // Only the archive is passed: a cancelled transfer asks for no new dives, shows no list and
  // touches no files.
  KeepCancelledTransfer(testing::SampleImage(), kTransferTime, steps);
  EXPECT_EQ(steps.calls, (std::vector<std::string>{"keep", "end cancelled"}));
}

}  // namespace
}  // namespace yaro
