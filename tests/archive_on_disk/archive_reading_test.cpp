// Reading the archive back from disk: the downloads oldest first by the name's time and number,
// of one computer or of all, each with its image and record; every damaged or foreign file
// named with its reason and left out, the other downloads read all the same.
#include "archive_on_disk/archive_reading.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "archive_on_disk/archive_store.h"
#include "image/image_check.h"
#include "image_builder.h"
#include "logbook_entry_builder.h"
#include "support/temp_folder.h"

namespace yaro {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

LocalDateTime At(int day, int hour, int second = 0) {
  LocalDateTime time;
  time.year = 2026;
  time.month = 12;
  time.day = static_cast<std::uint16_t>(day);
  time.hour = static_cast<std::uint16_t>(hour);
  time.second = static_cast<std::uint16_t>(second);
  return time;
}

// A checked image of one dive whose stamp tells the images apart.
MemoryImage Image(std::array<std::uint8_t, 3> serial, std::uint32_t stamp) {
  tools::ImageContent content;
  content.serialNumber = serial;
  content.entries = {tools::MakeEntry(stamp, 40, 1800, -1)};
  return tools::BuildImage(content);
}

constexpr std::array<std::uint8_t, 3> kDiver{0x21, 0x47, 0x03};  // "034721"
constexpr std::array<std::uint8_t, 3> kBuddy{0x05, 0x00, 0x01};  // "010005"

std::vector<std::string> Names(const ArchiveContents& contents) {
  std::vector<std::string> names;
  for (const ReadDownload& download : contents.downloads) {
    names.push_back(download.serialNumber + "/" + fs::path(download.image).stem().string());
  }
  return names;
}

// Out of order on disk, a tenth download in one second among them: read in the order of time
// and number, not of the text; of one computer alone when asked.
TEST(ReadArchive, ListsTheDownloadsOldestFirstByTimeAndNumber) {
  TempFolder folder;
  ArchiveDownload(folder.path(), Image(kDiver, 5000), {At(25, 16), {}, ListEnd::Accepted});
  for (int i = 0; i < 10; ++i) {
    ArchiveDownload(folder.path(), Image(kDiver, 4000), {At(24, 9), {}, ListEnd::Accepted});
  }
  ArchiveDownload(folder.path(), Image(kBuddy, 100), {At(24, 12), {}, ListEnd::Cancelled});
  const ArchiveContents all = ReadArchive(folder.path(), std::nullopt);
  EXPECT_TRUE(all.skipped.empty());
  const std::vector<std::string> names = Names(all);
  ASSERT_EQ(names.size(), 12u);
  EXPECT_EQ(names[0], "034721/2026-12-24_09-00-00");
  EXPECT_EQ(names[1], "034721/2026-12-24_09-00-00_2");
  EXPECT_EQ(names[9], "034721/2026-12-24_09-00-00_10");
  EXPECT_EQ(names[10], "010005/2026-12-24_12-00-00");
  EXPECT_EQ(names[11], "034721/2026-12-25_16-00-00");
  const ArchiveContents one = ReadArchive(folder.path(), "010005");
  EXPECT_EQ(Names(one), std::vector<std::string>{"010005/2026-12-24_12-00-00"});
  EXPECT_TRUE(ReadArchive(folder.path(), "999999").downloads.empty());
}

TEST(ReadArchive, GivesEachImageWithItsRecord) {
  TempFolder folder;
  const MemoryImage image = Image(kDiver, 5000);
  const RememberedMerge merge{{kDiver, 4000}, {kDiver, 5000}};
  ArchiveDownload(folder.path(), image, {At(25, 16, 31), {merge}, ListEnd::NotWritten});
  const ArchiveContents contents = ReadArchive(folder.path(), "034721");
  ASSERT_EQ(contents.downloads.size(), 1u);
  const ReadDownload& download = contents.downloads[0];
  EXPECT_EQ(download.bytes, image);
  EXPECT_EQ(download.record.merges, std::vector<RememberedMerge>{merge});
  EXPECT_EQ(download.record.end, ListEnd::NotWritten);
  EXPECT_EQ(download.record.transferTime.second, 31);
}

// The writer may leave an image without its record; its name still gives the transfer time.
TEST(ReadArchive, ReadsAnImageWithoutARecordAtItsNamesTime) {
  TempFolder folder;
  const ArchivedDownload written =
      ArchiveDownload(folder.path(), Image(kDiver, 5000), {At(25, 16, 31), {}, ListEnd::Accepted});
  fs::remove(written.record);
  const ArchiveContents contents = ReadArchive(folder.path(), std::nullopt);
  ASSERT_EQ(contents.downloads.size(), 1u);
  EXPECT_TRUE(contents.skipped.empty());
  EXPECT_EQ(contents.downloads[0].record.end, ListEnd::Open);
  EXPECT_EQ(contents.downloads[0].record.transferTime.hour, 16);
  EXPECT_EQ(contents.downloads[0].record.transferTime.second, 31);
}

struct DamageCase {
  const char* name;
  const char* file;  // relative to the archive
  std::function<void(const fs::path&)> damage;
  const char* message;        // behind the file's path
  std::size_t downloadsLeft;  // of the two written
};

void WriteText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  testing::WriteText(path.string(), text);
}

void WriteImage(const fs::path& path, MemoryImage image) {
  fs::create_directories(path.parent_path());
  testing::WriteBytes(path.string(), image);
}

class DamagedArchiveTest : public ::testing::TestWithParam<DamageCase> {};

// Two good downloads, then one file damaged or put there: it is named with its reason, and every
// other download is still read.
TEST_P(DamagedArchiveTest, NamesTheFileAndReadsTheRest) {
  const DamageCase& c = GetParam();
  TempFolder folder;
  ArchiveDownload(folder.path(), Image(kDiver, 4000), {At(24, 9), {}, ListEnd::Accepted});
  ArchiveDownload(folder.path(), Image(kDiver, 5000), {At(25, 9), {}, ListEnd::Accepted});
  c.damage(folder.path() / c.file);
  const ArchiveContents contents = ReadArchive(folder.path(), std::nullopt);
  EXPECT_EQ(contents.downloads.size(), c.downloadsLeft);
  ASSERT_EQ(contents.skipped.size(), 1u);
  EXPECT_EQ(GermanText(contents.skipped[0]),
            "Die Datei " + (folder.path() / c.file).string() + c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedArchiveTest,
    ::testing::Values(
        DamageCase{"ImageCutShort", "034721/2026-12-25_09-00-00.bin",
                   [](const fs::path& path) { fs::resize_file(path, 1000); },
                   " ist kein Speicherabbild: 1000 statt 2051 Bytes. Sie wird übergangen.", 1},
        DamageCase{"ImageWithAWrongChecksum", "034721/2026-12-25_09-00-00.bin",
                   [](const fs::path& path) {
                     MemoryImage image = Image(kDiver, 5000);
                     image[1600] ^= 0x01;
                     WriteImage(path, image);
                   },
                   " wird übergangen: Das Speicherabbild ist beschädigt (Prüfsumme, "
                   "Synchronisation oder Endzeiger falsch).",
                   1},
        DamageCase{"AnotherComputersImage", "034721/2026-12-26_09-00-00.bin",
                   [](const fs::path& path) { WriteImage(path, Image(kBuddy, 100)); },
                   " wird übergangen: Das Speicherabbild gehört zum Tauchcomputer 010005, nicht zu "
                   "034721.",
                   2},
        DamageCase{"AFileOfAnotherName", "034721/notes.txt",
                   [](const fs::path& path) { WriteText(path, "dives\n"); },
                   " wird übergangen: Sie gehört nicht zum Archiv.", 2},
        DamageCase{"AFolderOfAnotherName", "photos",
                   [](const fs::path& path) { fs::create_directories(path); },
                   " wird übergangen: Sie gehört nicht zum Archiv.", 2},
        DamageCase{"ADamagedRecordKeepsItsImage", "034721/2026-12-25_09-00-00.txt",
                   [](const fs::path& path) {
                     fs::remove(path);
                     WriteText(path, "yaro-archive-record 1\nend accepted\n");
                   },
                   " wird übergangen: Zeile 2 des Übertragungsprotokolls ist nicht lesbar: „end "
                   "accepted“. Die Übertragung wird ohne ihr Protokoll gelesen.",
                   2}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace yaro
