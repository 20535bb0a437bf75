// The archive step on disk: what it keeps, what it reads for the new dives, what it records, and
// what it tells when it cannot.
#include "archive_on_disk/disk_archive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "support/counted_signal.h"
#include "support/sample_transfer.h"
#include "support/temp_folder.h"

namespace yaro {
namespace {

using testing::TempFolder;

// The day of the month is the fourth value, not the third: the 25 here is what puts
// 2026-12-25_16-01-31 into the kept file's name.
constexpr LocalDateTime kTransferTime{2026, 12, 5, 25, 16, 1, 31, 0};
// Five days before kTransferTime, so the earlier download and a newly kept one get different names
// in the same folder.
constexpr LocalDateTime kEarlierTime{2026, 12, 0, 20, 10, 15, 0, 0};

// Gives each test an archive path inside a temporary folder of its own and collects what the
// archive step tells the user. The archive folder itself is not created here, which lets a test
// put a plain file in its place.
class DiskArchiveTest : public ::testing::Test {
 protected:
  std::filesystem::path Archive() const { return folder_.path() / "archive"; }
  // The callback holds a pointer to the fixture, so a DiskArchive that uses it must not outlive
  // the test. The tests keep theirs as locals, which are gone before the fixture is destroyed.
  DiskArchive::Tell Told() {
    return [this](const CoreText& sentence) { told_.push_back(GermanText(sentence)); };
  }
  // The sample downloaded earlier, its list accepted: every dive in it is written.
  std::string EarlierAcceptedSample() {
    // Writes the image and its record in one call; the tests below count these as two files.
    return ArchiveDownload(Archive(), testing::SampleImage(), {kEarlierTime, {}, ListEnd::Accepted})
        .image;
  }
  // False without a value, so an archive that made no choice among the dives does not pass as one
  // that found them old. An empty list would pass.
  static bool AllOld(const std::optional<std::vector<bool>>& dives) {
    return dives && std::ranges::none_of(*dives, [](bool fresh) { return fresh; });
  }
  static bool AllNew(const std::optional<std::vector<bool>>& dives) {
    return dives && std::ranges::all_of(*dives, [](bool fresh) { return fresh; });
  }

  TempFolder folder_;
  std::vector<std::string> told_;
};

TEST_F(DiskArchiveTest, KeepsACheckedImageAndRecordsHowItsListEnded) {
  DiskArchive archive(Archive(), {}, Told());
  archive.Keep(testing::SampleImage(), true, kTransferTime);
  const std::string kept = archive.KeptImage();
  ASSERT_FALSE(kept.empty());
  EXPECT_EQ(std::filesystem::path(kept).filename(), "2026-12-25_16-01-31.bin");
  // The record appears beside the image under the same name, with .txt for .bin.
  archive.RecordTheEnd(ListEnd::Cancelled, {});
  const std::string record = std::filesystem::path(kept).replace_extension(".txt").string();
  EXPECT_EQ(testing::ReadText(record),
            "yaro-archive-record 1\ntransfer-time 2026-12-25 16:01:31\nend cancelled\n");
  EXPECT_EQ(told_, std::vector<std::string>{});
}

TEST_F(DiskArchiveTest, KeepsAFailedImageAmongTheFailedWithoutARecord) {
  DiskArchive archive(Archive(), {}, Told());
  archive.Keep(testing::SampleImage(), false, kTransferTime);
  archive.RecordTheEnd(ListEnd::NotWritten, {});
  // KeptImage stays empty although the image is on disk: it names a download, and a failed image
  // is none.
  EXPECT_EQ(archive.KeptImage(), "");
  EXPECT_EQ(testing::FilesIn(Archive() / "failed").size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(Archive() / "034721"));
}

TEST_F(DiskArchiveTest, ReadsTheEarlierDownloadsButNotTheOneJustKept) {
  EarlierAcceptedSample();
  DiskArchive archive(Archive(), {.keepDownloads = true, .onlyNewDives = true}, Told());
  archive.Keep(testing::SampleImage(), true, kTransferTime);
  archive.RecordTheEnd(ListEnd::Accepted, {});
  EXPECT_TRUE(AllOld(archive.NewDives(testing::SampleImage())));
}

TEST_F(DiskArchiveTest, WithKeepingTurnedOffKeepsNothingAndStillReadsTheNewDives) {
  EarlierAcceptedSample();
  DiskArchive archive(Archive(), {.keepDownloads = false, .onlyNewDives = true}, Told());
  archive.Keep(testing::SampleImage(), true, kTransferTime);
  EXPECT_EQ(archive.KeptImage(), "");
  // The transfer times differ, so an image kept by mistake would show up as a third file.
  EXPECT_EQ(testing::FilesIn(Archive() / "034721").size(), 2u) << "the earlier image and record";
  EXPECT_TRUE(AllOld(archive.NewDives(testing::SampleImage())));
}

TEST_F(DiskArchiveTest, WithoutOnlyNewEveryDiveIsWritten) {
  EarlierAcceptedSample();
  DiskArchive archive(Archive(), {}, Told());
  // No value, rather than a list of flags: no dive is singled out, although the archive holds an
  // accepted download of the same image.
  EXPECT_EQ(archive.NewDives(testing::SampleImage()), std::nullopt);
}

// An archived download opened again is taken as if it had just arrived.
TEST_F(DiskArchiveTest, AReopenedDownloadIsNotKeptAgainNorCountedNorRecorded) {
  const std::string reopened = EarlierAcceptedSample();
  const std::string record = std::filesystem::path(reopened).replace_extension(".txt").string();
  const std::string recordBefore = testing::ReadText(record);
  DiskArchive archive = DiskArchive::Reopened(
      Archive(), {.keepDownloads = true, .onlyNewDives = true}, Told(), reopened);
  archive.Keep(testing::SampleImage(), true, kTransferTime);
  // The reopened download is the archive's sole one and its list was accepted. If it were counted,
  // its dives would come out old.
  EXPECT_TRUE(AllNew(archive.NewDives(testing::SampleImage())));
  // Differs from the recorded end, accepted, so a rewritten record would fail the comparison
  // below.
  archive.RecordTheEnd(ListEnd::NotWritten, {});
  EXPECT_EQ(archive.KeptImage(), "");
  EXPECT_EQ(testing::FilesIn(Archive() / "034721").size(), 2u);
  EXPECT_EQ(testing::ReadText(record), recordBefore);
}

TEST_F(DiskArchiveTest, AnArchiveThatCannotBeWrittenIsToldAndTheTransferGoesOn) {
  // A plain file at the folder's path makes creating folders below it fail, even for root, whom
  // permissions would not stop.
  testing::WriteText(Archive().string(), "a file where the folder should be");
  DiskArchive archive(Archive(), {}, Told());
  archive.Keep(testing::SampleImage(), true, kTransferTime);
  archive.RecordTheEnd(ListEnd::Accepted, {});
  // Two calls, one sentence: after the failed Keep, RecordTheEnd has no image to record and adds
  // no second message.
  ASSERT_EQ(told_.size(), 1u);
  EXPECT_TRUE(told_[0].starts_with("Die Übertragung wird nicht archiviert: ")) << told_[0];
}

TEST_F(DiskArchiveTest, AFileTheReadingSkipsIsTold) {
  EarlierAcceptedSample();
  // The name has the form of a download, but the six bytes are no image. The reading passes over
  // it and still finds the dives of the good download old.
  testing::WriteText((Archive() / "034721" / "2026-12-21_08-00-00.bin").string(), "kaputt");
  DiskArchive archive(Archive(), {.keepDownloads = false, .onlyNewDives = true}, Told());
  EXPECT_TRUE(AllOld(archive.NewDives(testing::SampleImage())));
  ASSERT_EQ(told_.size(), 1u);
  EXPECT_NE(told_[0].find("2026-12-21_08-00-00.bin"), std::string::npos) << told_[0];
}

// The signals held since the last byte arrive once the image is on disk, not before.
TEST_F(DiskArchiveTest, LetsTheHeldSignalsGoOnceTheImageIsKept) {
  // Declared before the archive and so destroyed after it: a signal let go as late as the
  // archive's destruction would still be counted.
  const testing::CountedSignal signal;
  DiskArchive archive(Archive(), {}, Told());
  // The archive takes ownership of the hold, so the test has no handle left to end it; Keep does
  // that.
  archive.LetGoAfterKeeping(std::make_unique<SignalsHeld>());
  signal.Send();
  // Sent but still pending, which shows that the hold is in force before Keep runs.
  EXPECT_EQ(signal.Arrived(), 0);
  archive.Keep(testing::SampleImage(), true, kTransferTime);
  EXPECT_EQ(signal.Arrived(), 1);
  EXPECT_TRUE(std::filesystem::exists(archive.KeptImage()));
}

}  // namespace
}  // namespace yaro
