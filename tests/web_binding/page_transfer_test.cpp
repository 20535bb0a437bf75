// The page's transfer on the sample: the list, the merges by the desktop's rule, the only-new
// count, the ends and their messages, and the files it keeps as bytes.
#include "web_binding/page_transfer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "archive/new_dives.h"
#include "decoding/decoded_transfer.h"
#include "divelist/dive_list.h"
#include "divelist/dive_merge.h"
#include "divelist/profile_caption.h"
#include "export/logbook_file.h"
#include "image/image_check.h"
#include "memory_dump/memory_dump.h"
#include "sample_image_builder.h"
#include "support/sample_transfer.h"
#include "transfer/download_archive.h"
#include "transfer/user_messages.h"

namespace yaro {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int kDive8Line = 0;  // 00:04 after dive 7: merges
constexpr int kDive7Line = 1;  // 01:38 after dive 6: too long at the surface
constexpr int kDive1Line = 7;  // nothing before it
constexpr int kSeparatorLine = 8;

// An archive that says which dives an earlier download has written.
class EarlierWritten final : public DownloadArchive {
 public:
  // One flag for each dive in logbook order, oldest first, so index 0 is dive 1. That is the
  // opposite direction to the list's lines.
  explicit EarlierWritten(std::vector<bool> newDives) : newDives_(std::move(newDives)) {}
  // Keeping the download and recording the end do nothing here, so the flags are all this archive
  // contributes to a transfer.
  void Keep(const MemoryImage&, bool, const LocalDateTime&) override {}
  std::optional<std::vector<bool>> NewDives(const MemoryImage&) override { return newDives_; }
  void RecordTheEnd(ListEnd, const std::vector<RememberedMerge>&) override {}

 private:
  std::vector<bool> newDives_;
};

// Gives a transfer that is not started yet, for tests that make the first call themselves. A null
// archive is replaced by NothingArchived, so PageTransfer never gets a null pointer from here.
PageTransfer SampleTransfer(PageOptions options = {.uddf = true, .onlyNew = false},
                            std::unique_ptr<DownloadArchive> archive = nullptr) {
  if (!archive) {
    archive = std::make_unique<NothingArchived>();
  }
  return PageTransfer(testing::SampleImage(), sample::kTransferTime, options, std::move(archive));
}

PageTransfer StartedSample(PageOptions options = {.uddf = true, .onlyNew = false},
                           std::unique_ptr<DownloadArchive> archive = nullptr) {
  PageTransfer transfer = SampleTransfer(options, std::move(archive));
  // Start gives a value only when the transfer ends before its list. This is EXPECT because ASSERT
  // returns without a value and so cannot stand in a function that returns one.
  EXPECT_FALSE(transfer.Start().has_value());
  return transfer;
}

std::string DcdumpOf(const Bytes& uddf) {
  const std::string text(uddf.begin(), uddf.end());
  const std::size_t start = text.find("<dcdump>");
  const std::size_t end = text.find("</dcdump>");
  EXPECT_NE(start, std::string::npos);
  // The 8 is the length of the opening tag. It is added to the start to step over the tag, and
  // taken off the length so that the text ends right before the closing tag.
  return text.substr(start + 8, end - start - 8);
}

TEST(PageTransfer, ListsTheSampleAsTheCoreDoesAndWritesTheLogbookThenTheUddfFile) {
  PageTransfer transfer = StartedSample();
  // The expected list and logbook come from decoding the same sample directly, without
  // PageTransfer, so both ways have to agree.
  const DecodedTransfer decoded = DecodeTransfer(testing::SampleTransfer());
  EXPECT_EQ(transfer.Lines(","), DiveListLines(decoded, ","));
  EXPECT_EQ(transfer.ComputerInfo().serialNumber, "03 47 21");

  const PageOutcome outcome = transfer.Finish(true);
  EXPECT_EQ(outcome.outcome.end, TransferEnd::Written);
  EXPECT_FALSE(outcome.message.has_value());
  // The count is asserted because the lines below index into the files. The order is part of what
  // is tested: the logbook first, then the UDDF file.
  ASSERT_EQ(outcome.files.size(), 2U);
  EXPECT_EQ(outcome.files[0].name, "2024-09-02_19-30-00.log");
  EXPECT_EQ(outcome.files[0].bytes, LogbookFileBytes(decoded));
  EXPECT_EQ(outcome.files[1].name, "2024-09-02_19-30-00.uddf");
  // The dump is bzip2's, as the library built for this target makes it, and gives the image back.
  const MemoryImage image = MemoryDumpImage(DcdumpOf(outcome.files[1].bytes));
  EXPECT_EQ(image, testing::SampleImage());
}

TEST(PageTransfer, WithoutTheUddfChoiceWritesTheLogbookAlone) {
  PageTransfer transfer = StartedSample({.uddf = false, .onlyNew = false});
  const PageOutcome outcome = transfer.Finish(true);
  ASSERT_EQ(outcome.files.size(), 1U);
  EXPECT_EQ(outcome.files[0].name, "2024-09-02_19-30-00.log");
}

TEST(PageTransfer, OffersTheMergeWhereTheDesktopDoes) {
  const PageTransfer transfer = StartedSample();
  EXPECT_TRUE(transfer.CanMerge(kDive8Line));
  // Besides dives that may not merge, this asks for the separator and for one line beyond either
  // end, -1 and 9. These too are answered with false, not with an exception.
  for (const int line : {kDive7Line, kDive1Line, kSeparatorLine, -1, kSeparatorLine + 1}) {
    SCOPED_TRACE(line);
    EXPECT_FALSE(transfer.CanMerge(line));
  }
}

TEST(PageTransfer, AMergeChangesTheListAndTheFilesAsTheCoreMergesTheLogbook) {
  PageTransfer transfer = StartedSample();
  // A refused merge returns false and must leave the logbook as it was. Otherwise the comparison
  // below, which merges dive 8 alone, would fail.
  EXPECT_FALSE(transfer.Merge(kDive7Line));
  EXPECT_FALSE(transfer.Merge(kSeparatorLine));
  ASSERT_TRUE(transfer.Merge(kDive8Line));

  UnpackedTransfer merged = testing::SampleTransfer();
  ASSERT_EQ(MergeDive(merged.logbook, 8), MergeResult::Merged);
  const DecodedTransfer decoded = DecodeTransfer(merged);
  EXPECT_EQ(transfer.Lines("."), DiveListLines(decoded, "."));
  // Eight dives and the separator made nine lines; seven dives and the separator make eight.
  EXPECT_EQ(transfer.Lines(".").size(), 8U);
  // The merged dive is now the newest, and it cannot be merged once more.
  EXPECT_FALSE(transfer.CanMerge(kDive8Line));

  const PageOutcome outcome = transfer.Finish(true);
  ASSERT_EQ(outcome.files.size(), 2U);
  EXPECT_EQ(outcome.files[0].bytes, LogbookFileBytes(decoded));
}

TEST(PageTransfer, AFailedCheckEndsBeforeTheListWithTheDesktopsMessage) {
  MemoryImage image = testing::SampleImage();
  // One flipped bit is enough for the check to fail. The assertion below makes sure of that, since
  // with an image that still passed, the test would prove nothing.
  image[100] ^= 0x01;
  ASSERT_FALSE(CheckImage(image));
  struct Case {
    std::string imageFile;
    CoreText message;
  };
  for (const Case& c :
       {Case{"", CoreText(kInvalidImageMessage)},
        Case{"trip.bin", CoreText(kInvalidImageFileMessage, {CoreText("trip.bin")})}}) {
    SCOPED_TRACE(c.imageFile);
    PageTransfer transfer(image, sample::kTransferTime, {.uddf = true, .onlyNew = false},
                          std::make_unique<NothingArchived>(), c.imageFile);
    // On a failed check Start itself hands back the final outcome, with message and without files,
    // so there is no list to show and no Finish to call.
    const std::optional<PageOutcome> outcome = transfer.Start();
    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(outcome->outcome.end, TransferEnd::ImageInvalid);
    EXPECT_EQ(outcome->message, c.message);
    EXPECT_TRUE(outcome->files.empty());
  }
}

TEST(PageTransfer, ACancelledListWritesNothingAndTellsNothing) {
  PageTransfer transfer = StartedSample();
  // The answer false ends the transfer as cancelled. Unlike the end without new dives, it carries
  // no message, because the user chose it.
  const PageOutcome outcome = transfer.Finish(false);
  EXPECT_EQ(outcome.outcome.end, TransferEnd::ListCancelled);
  EXPECT_FALSE(outcome.message.has_value());
  EXPECT_TRUE(outcome.files.empty());
}

TEST(PageTransfer, CountsTheNewDivesAsTheMergesLeaveThemAndWritesThoseAlone) {
  // Dives 1 to 6 written before; 7 and 8 are new, and merged they are one new dive.
  std::vector<bool> newDives(8, false);
  // Indexes 6 and 7 are dives 7 and 8, as the flags count from 0.
  newDives[6] = newDives[7] = true;
  PageTransfer transfer =
      StartedSample({.uddf = false, .onlyNew = true}, std::make_unique<EarlierWritten>(newDives));
  EXPECT_EQ(transfer.NewDiveCount(), 2);
  ASSERT_TRUE(transfer.Merge(kDive8Line));
  // The count follows the list: two new dives merged into one count as one, and the outcome
  // reports the same number.
  EXPECT_EQ(transfer.NewDiveCount(), 1);
  const PageOutcome outcome = transfer.Finish(true);
  EXPECT_EQ(outcome.outcome.newDiveCount, 1);
  ASSERT_EQ(outcome.files.size(), 1U);

  UnpackedTransfer merged = testing::SampleTransfer();
  ASSERT_EQ(MergeDive(merged.logbook, 8), MergeResult::Merged);
  DecodedTransfer decoded = DecodeTransfer(merged);
  // After the merge seven dives are left, oldest first. Erasing the first six, dives 1 to 6,
  // leaves only the merged one, which is what the logbook file must hold.
  decoded.dives.erase(decoded.dives.begin(), decoded.dives.begin() + 6);
  EXPECT_EQ(outcome.files[0].bytes, LogbookFileBytes(decoded));
}

TEST(PageTransfer, WithNoNewDiveWritesNoFileAndSaysSo) {
  // All eight flags are false, so every dive counts as written before. The transfer still starts
  // and lists normally, and only Finish turns the empty choice into an end of its own.
  PageTransfer transfer = StartedSample({.uddf = true, .onlyNew = true},
                                        std::make_unique<EarlierWritten>(std::vector(8, false)));
  EXPECT_EQ(transfer.NewDiveCount(), 0);
  const PageOutcome outcome = transfer.Finish(true);
  EXPECT_EQ(outcome.outcome.end, TransferEnd::NoNewDives);
  EXPECT_EQ(outcome.message, CoreText(kNoNewDivesMessage));
  EXPECT_TRUE(outcome.files.empty());
}

TEST(PageTransfer, WithoutOnlyNewNoDiveIsCounted) {
  // No value is not the same as 0: it means that nothing was counted, while 0 means that no dive
  // is new.
  EXPECT_EQ(StartedSample({.uddf = false, .onlyNew = false}).NewDiveCount(), std::nullopt);
}

TEST(PageTransfer, GivesTheProfileOfALineAsTheProfileWindowShowsIt) {
  const PageTransfer transfer = StartedSample();
  const Dive dive8 = DecodeTransfer(testing::SampleTransfer()).dives.back();

  const std::optional<PageProfile> withPoints = transfer.Profile(kDive8Line, ",");
  ASSERT_TRUE(withPoints.has_value());
  EXPECT_EQ(withPoints->caption, ProfileCaptionText(dive8));
  EXPECT_EQ(withPoints->points, ProfilePoints(dive8.profile->bytes));
  // 840 centimetres are 8.4 metres, so the scale below has to reach at least 8 metres.
  EXPECT_EQ(withPoints->maximumDepthCentimetres, 840);
  EXPECT_GE(withPoints->scale.depthMetres, 8);
  EXPECT_EQ(withPoints->description, ProfileDescriptionText(dive8, withPoints->points, ","));

  const std::optional<PageProfile> without = transfer.Profile(kDive1Line, ",");
  // A dive whose profile is not kept still gives a PageProfile, with no points and a text saying
  // so. Only a line without a dive, such as the separator, gives no value.
  ASSERT_TRUE(without.has_value());
  EXPECT_TRUE(without->points.empty());
  EXPECT_EQ(without->description, CoreText(kNoProfileText));

  EXPECT_FALSE(transfer.Profile(kSeparatorLine, ",").has_value());
}

// The files are written once: a second answer, or a merge after it, would write them again.
TEST(PageTransfer, RefusesACallOutOfItsOrder) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing. Each gets a transfer
    // that is not started, so it makes its own Start where its order needs one.
    void (*calls)(PageTransfer&);
  };
  for (const Case& c : {
           Case{"the list before the start", [](PageTransfer& t) { t.Lines(","); }},
           Case{"finished before the start", [](PageTransfer& t) { t.Finish(true); }},
           Case{"started twice",
                [](PageTransfer& t) {
                  t.Start();
                  t.Start();
                }},
           Case{"finished twice",
                [](PageTransfer& t) {
                  t.Start();
                  t.Finish(true);
                  t.Finish(true);
                }},
           Case{"merged after the end",
                [](PageTransfer& t) {
                  t.Start();
                  t.Finish(false);
                  t.Merge(kDive8Line);
                }},
       }) {
    SCOPED_TRACE(c.name);
    PageTransfer transfer = SampleTransfer();
    EXPECT_THROW(c.calls(transfer), std::logic_error);
  }
}

}  // namespace
}  // namespace yaro
