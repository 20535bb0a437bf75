// The page's Tauchbuch, export and import against yaro-cli history on the same folders: the same
// lines byte for byte, the same sentences for what is left out, the same UDDF file; a folder the
// page's "Archiv sichern…" hands out is read by yaro-cli as its own archive, and an archive made
// on the desktop's side and taken in by "Archiv einlesen…" gives the lines it gives there.
#include "web_binding/page_history.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "archive_builder.h"
#include "archive_on_disk/archive_import.h"
#include "support/child_process.h"
#include "support/one_year_plan.h"
#include "support/sample_transfer.h"
#include "support/temp_folder.h"
#include "web_binding/archive_mirror.h"
#include "web_binding/page_archive.h"
#include "web_binding/page_transfer.h"

namespace yaro {
namespace {

namespace fs = std::filesystem;

// yaro-cli history with the data folder given: its lines without the heading, what it said on
// stderr, one sentence a line, and the UDDF file it wrote.
struct CliHistory {
  std::vector<std::string> lines;
  std::vector<std::string> leftOut;
  std::vector<std::uint8_t> uddf;
};

CliHistory RunHistory(const fs::path& dataHome, const testing::TempFolder& scratch) {
  const std::string uddf = scratch.File("history.uddf");
  testing::ChildOptions options;
  options.environment.push_back("XDG_DATA_HOME=" + dataHome.string());
  testing::ChildProcess cli(YARO_CLI_PATH, {"history", "--decimal-separator", ",", "--uddf", uddf},
                            std::move(options));
  const testing::ProcessResult result = cli.Finish();
  EXPECT_EQ(result.exitCode, 0) << result.err;
  std::vector<std::string> out = testing::Lines(result.out);
  // The heading above, the files written below.
  EXPECT_GE(out.size(), 2U);
  CliHistory history;
  history.lines.assign(out.begin() + 1, out.end() - 1);
  history.leftOut = testing::Lines(result.err);
  if (fs::exists(uddf)) {
    history.uddf = testing::ReadBytes(uddf);
  }
  return history;
}

std::vector<std::string> German(const std::vector<CoreText>& texts) {
  std::vector<std::string> german;
  for (const CoreText& text : texts) {
    german.push_back(GermanText(text));
  }
  return german;
}

void ExpectTheSameAsTheCli(const fs::path& archive, const fs::path& dataHome) {
  testing::TempFolder scratch;
  const PageHistory page(archive);
  const CliHistory cli = RunHistory(dataHome, scratch);
  EXPECT_FALSE(cli.lines.empty());
  EXPECT_EQ(page.Lines(","), cli.lines);
  EXPECT_EQ(German(page.LeftOut()), cli.leftOut);
  ASSERT_TRUE(page.UddfBytes().has_value());
  EXPECT_EQ(*page.UddfBytes(), cli.uddf);
}

// The downloads of two computers, each as the page receives and archives it, one of them merged
// in its list, and a damaged file beside them.
void DownloadTwoComputers(const fs::path& archive) {
  std::vector<tools::BuiltDownload> built = tools::BuildDiverYears(testing::OneYearPlan(40, 3, 4));
  const tools::BuiltDownload buddy =
      tools::BuildDiverYears(testing::OneYearPlan(12, 1, 4, {0x05, 0x00, 0x01}))[0];
  built.push_back(buddy);
  for (const tools::BuiltDownload& download : built) {
    PageTransfer transfer(download.image, download.transferTime, {},
                          std::make_unique<PageArchive>(archive, ArchiveChoices{}));
    ASSERT_FALSE(transfer.Start().has_value());
    if (&download == &built.back()) {
      transfer.Merge(0);
    }
    transfer.Finish(true);
  }
  testing::WriteText((archive / "034721/2026-02-30_10-00-00.bin").string(), "no such day");
}

TEST(PageHistory, ListsTheArchiveAsYaroCliHistoryDoes) {
  testing::TempFolder data;
  const fs::path archive = data.path() / "yaro/archive";
  DownloadTwoComputers(archive);
  ExpectTheSameAsTheCli(archive, data.path());
  const PageHistory page(archive);
  EXPECT_EQ(page.LeftOut().size(), 1U);
  // The newest dives kept their profiles, the oldest ones lost them long ago.
  const int last = static_cast<int>(page.Lines(",").size()) - 1;
  EXPECT_FALSE(page.Profile(last, ",")->points.empty());
  EXPECT_TRUE(page.Profile(0, ",")->points.empty());
  EXPECT_FALSE(page.Profile(last + 1, ",").has_value());
}

TEST(PageHistory, AnExportedArchiveIsReadByYaroCliAsItsOwn) {
  testing::TempFolder browser;
  const fs::path archive = browser.path() / "archive";
  DownloadTwoComputers(archive);
  testing::TempFolder desktop;
  WriteArchiveFiles(desktop.path() / "yaro/archive", ArchiveFiles(archive));
  testing::TempFolder scratch;
  const CliHistory cli = RunHistory(desktop.path(), scratch);
  const PageHistory page(archive);
  EXPECT_EQ(cli.lines, page.Lines(","));
  EXPECT_EQ(cli.uddf, *page.UddfBytes());
}

TEST(PageHistory, ADesktopArchiveTakenInGivesTheLinesItGivesThere) {
  testing::TempFolder desktop;
  const fs::path made = desktop.path() / "yaro/archive";
  const testing::ProcessResult run =
      testing::RunProcess(YARO_MAKE_SAMPLE_ARCHIVE_PATH, {made.string()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  testing::TempFolder scratch;
  const CliHistory there = RunHistory(desktop.path(), scratch);

  testing::TempFolder browser;
  const fs::path archive = browser.path() / "yaro/archive";
  const ArchiveImport import = ImportArchive(made, archive);
  EXPECT_EQ(import.taken.size(), 11U);
  EXPECT_TRUE(import.leftOut.empty());
  const PageHistory page(archive);
  EXPECT_EQ(page.Lines(","), there.lines);
  EXPECT_EQ(*page.UddfBytes(), there.uddf);
  EXPECT_EQ(ImportArchive(made, archive).alreadyThere, 11);
}

// Beside a download of its own, the browser's archive lists as yaro-cli lists it.
TEST(PageHistory, TakenInBesideItsOwnDownloads) {
  testing::TempFolder desktop;
  const fs::path made = desktop.path() / "yaro/archive";
  ASSERT_EQ(testing::RunProcess(YARO_MAKE_SAMPLE_ARCHIVE_PATH, {made.string()}).exitCode, 0);
  testing::TempFolder browser;
  const fs::path archive = browser.path() / "yaro/archive";
  PageTransfer own(testing::SampleImage(), sample::kTransferTime, {},
                   std::make_unique<PageArchive>(archive, ArchiveChoices{}));
  ASSERT_FALSE(own.Start().has_value());
  own.Finish(true);
  ImportArchive(made, archive);
  ExpectTheSameAsTheCli(archive, browser.path());
  EXPECT_EQ(PageHistory(archive).Lines(",").size(), 8U + PageHistory(made).Lines(",").size());
}

TEST(PageHistory, WithoutADiveThereIsNoUddfFile) {
  testing::TempFolder data;
  const PageHistory page(data.path() / "archive");
  EXPECT_TRUE(page.Lines(",").empty());
  EXPECT_FALSE(page.UddfBytes().has_value());
  EXPECT_FALSE(page.Profile(0, ",").has_value());
}

}  // namespace
}  // namespace yaro
