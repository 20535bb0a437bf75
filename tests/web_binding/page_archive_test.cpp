// The page's transfer with its archive, the desktop's DiskArchive on the module's file system:
// the image kept before the list and its end recorded after it, nothing kept with the choice
// off, a failed image among the failed ones, only the new dives of the earlier downloads, and an
// opened image or archived download never kept again.
#include "web_binding/page_archive.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "archive_builder.h"
#include "support/one_year_plan.h"
#include "support/sample_transfer.h"
#include "support/temp_folder.h"
#include "texts/core_text.h"
#include "web_binding/archive_mirror.h"
#include "web_binding/page_transfer.h"

namespace yaro {
namespace {

namespace fs = std::filesystem;

struct Folder {
  testing::TempFolder temp;
  fs::path archive() const { return temp.path() / "archive"; }
};

PageTransfer Received(const Folder& folder, const MemoryImage& image, const LocalDateTime& time,
                      PageOptions options = {}) {
  return PageTransfer(
      image, time, options,
      std::make_unique<PageArchive>(folder.archive(),
                                    ArchiveChoices{options.keepDownloads, options.onlyNew}));
}

std::vector<std::string> Relative(const std::vector<ArchiveFile>& files) {
  std::vector<std::string> paths;
  for (const ArchiveFile& file : files) {
    paths.push_back(file.path);
  }
  return paths;
}

TEST(PageArchive, KeepsTheImageBeforeTheListAndItsEndAfterIt) {
  Folder folder;
  PageTransfer transfer = Received(folder, testing::SampleImage(), sample::kTransferTime);
  ASSERT_FALSE(transfer.Start().has_value());
  const std::string image = (folder.archive() / "034721/2024-09-02_19-30-00.bin").string();
  EXPECT_EQ(transfer.KeptImage(), image);
  EXPECT_EQ(Relative(ArchiveFiles(folder.archive())),
            std::vector<std::string>{"034721/2024-09-02_19-30-00.bin"});
  EXPECT_EQ(transfer.Finish(true).outcome.end, TransferEnd::Written);
  EXPECT_EQ(testing::ReadText(fs::path(image).replace_extension(".txt").string()),
            "yaro-archive-record 1\ntransfer-time 2024-09-02 19:30:00\nend accepted\n");
  EXPECT_TRUE(transfer.ArchiveSentences().empty());
}

TEST(PageArchive, KeepsNothingWithTheChoiceOff) {
  Folder folder;
  PageTransfer transfer =
      Received(folder, testing::SampleImage(), sample::kTransferTime, {.keepDownloads = false});
  ASSERT_FALSE(transfer.Start().has_value());
  transfer.Finish(true);
  EXPECT_EQ(transfer.KeptImage(), "");
  EXPECT_FALSE(fs::exists(folder.archive()));
}

// By the times the page loaded them with, not by their names: the oldest one goes.
TEST(PageArchive, AFailedImageGoesAmongTheFailedOnesAndTheOldestLeaves) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "node's own files (NODERAWFS) take a time set in milliseconds for seconds in "
                  "emscripten 3.1.6; the module's test checks the rule on its memory file system";
#endif
  Folder folder;
  std::vector<ArchiveFile> failed;
  for (int i = 0; i < 20; ++i) {
    const std::string name =
        "failed/2030-01-01_00-00-" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".bin";
    failed.push_back({name, std::vector<std::uint8_t>(2051, 0x55), 1.7e12 + (i == 7 ? 0 : 1e9)});
  }
  ArchiveMirror mirror(folder.archive());
  mirror.Load(failed);
  MemoryImage damaged = testing::SampleImage();
  damaged[100] ^= 0x01;
  PageTransfer transfer = Received(folder, damaged, sample::kTransferTime);
  const std::optional<PageOutcome> outcome = transfer.Start();
  ASSERT_TRUE(outcome.has_value());
  EXPECT_EQ(outcome->outcome.end, TransferEnd::ImageInvalid);
  EXPECT_EQ(transfer.KeptFailedImage(),
            (folder.archive() / "failed/2024-09-02_19-30-00.bin").string());
  const ArchiveChanges changes = mirror.Changes();
  EXPECT_EQ(Relative(changes.written), std::vector<std::string>{"failed/2024-09-02_19-30-00.bin"});
  EXPECT_EQ(changes.removed, std::vector<std::string>{"failed/2030-01-01_00-00-07.bin"});
}

// Two downloads that share most of their dives: the second writes only those the first did not.
TEST(PageArchive, OnlyNewWritesTheDivesNoEarlierDownloadWrote) {
  Folder folder;
  const std::vector<tools::BuiltDownload> built =
      tools::BuildDiverYears(testing::OneYearPlan(50, 2, 4));
  PageTransfer first = Received(folder, built[0].image, built[0].transferTime, {.onlyNew = true});
  ASSERT_FALSE(first.Start().has_value());
  EXPECT_EQ(first.NewDiveCount(), static_cast<int>(first.Lines(",").size()) - 1);
  EXPECT_EQ(first.Finish(true).outcome.end, TransferEnd::Written);

  PageTransfer second = Received(folder, built[1].image, built[1].transferTime, {.onlyNew = true});
  ASSERT_FALSE(second.Start().has_value());
  const int lines = static_cast<int>(second.Lines(",").size()) - 1;
  const std::optional<int> count = second.NewDiveCount();
  ASSERT_TRUE(count.has_value());
  EXPECT_GT(*count, 0);
  EXPECT_LT(*count, lines);
  EXPECT_EQ(second.Finish(true).outcome.newDiveCount, count);

  PageTransfer again = Received(folder, built[1].image, built[1].transferTime, {.onlyNew = true});
  ASSERT_FALSE(again.Start().has_value());
  EXPECT_EQ(again.NewDiveCount(), 0);
  const PageOutcome none = again.Finish(true);
  EXPECT_EQ(none.outcome.end, TransferEnd::NoNewDives);
  EXPECT_TRUE(none.files.empty());
}

// Reopened, its own accepted record does not count, and nothing is written into the archive.
TEST(PageArchive, AnOpenedDownloadIsNotKeptAgainAndItsOwnRecordDoesNotCount) {
  Folder folder;
  PageTransfer first = Received(folder, testing::SampleImage(), sample::kTransferTime);
  ASSERT_FALSE(first.Start().has_value());
  first.Finish(true);
  const std::vector<ArchiveFile> before = ArchiveFiles(folder.archive());
  for (const std::string& reopened : {first.KeptImage(), std::string()}) {
    SCOPED_TRACE(reopened);
    PageTransfer opened(testing::SampleImage(), sample::kTransferTime, {.onlyNew = true},
                        std::make_unique<PageArchive>(
                            PageArchive::Opened(folder.archive(), {true, true}, reopened)));
    ASSERT_FALSE(opened.Start().has_value());
    EXPECT_EQ(opened.NewDiveCount(), reopened.empty() ? 0 : 8);
    opened.Finish(true);
    EXPECT_EQ(opened.KeptImage(), "");
    EXPECT_EQ(ArchiveFiles(folder.archive()), before);
  }
}

// An archive that cannot be written does not end the transfer; the page is told why.
TEST(PageArchive, TellsWhatCouldNotBeKept) {
  Folder folder;
  testing::WriteText(folder.archive().string(), "a file where the archive would be");
  PageTransfer transfer = Received(folder, testing::SampleImage(), sample::kTransferTime);
  ASSERT_FALSE(transfer.Start().has_value());
  EXPECT_EQ(transfer.Finish(true).outcome.end, TransferEnd::Written);
  const std::vector<CoreText> told = transfer.ArchiveSentences();
  ASSERT_EQ(told.size(), 1U);
  EXPECT_EQ(std::string(told[0].Template()), "Die Übertragung wird nicht archiviert: %1");
}

}  // namespace
}  // namespace yaro
