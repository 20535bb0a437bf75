// "Archiv einlesen…": another archive folder's downloads taken into the archive. The same download
// is never taken twice, one whose name is taken by another goes under the next free name of its
// second, and a damaged or foreign file is named as history names it and left out.
#include "archive_on_disk/archive_import.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "archive_on_disk/archive_reading.h"
#include "archive_on_disk/archive_store.h"
#include "files/file_errors.h"
#include "image_builder.h"
#include "logbook_entry_builder.h"
#include "support/temp_folder.h"
#include "texts/core_text.h"

namespace yaro {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

constexpr std::array<std::uint8_t, 3> kDiver{0x21, 0x47, 0x03};  // "034721"
constexpr std::array<std::uint8_t, 3> kBuddy{0x05, 0x00, 0x01};  // "010005"

LocalDateTime At(int hour) {
  LocalDateTime time;
  time.year = 2026;
  time.month = 12;
  time.day = 22;
  time.hour = static_cast<std::uint16_t>(hour);
  return time;
}

// A checked image of one dive whose stamp tells the images apart.
MemoryImage Image(std::array<std::uint8_t, 3> serial, std::uint32_t stamp) {
  tools::ImageContent content;
  content.serialNumber = serial;
  content.entries = {tools::MakeEntry(stamp, 40, 1800, -1)};
  return tools::BuildImage(content);
}

ArchiveRecord Accepted(int hour) {
  return {At(hour), {}, ListEnd::Accepted};
}

// Every file below the folder, by its relative path, with its bytes.
std::map<std::string, std::string> FilesBelow(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& item : fs::recursive_directory_iterator(folder)) {
    if (item.is_regular_file()) {
      files[item.path().lexically_relative(folder).string()] =
          testing::ReadText(item.path().string());
    }
  }
  return files;
}

std::vector<std::string> Relative(const std::vector<std::string>& paths, const fs::path& folder) {
  std::vector<std::string> relative;
  for (const std::string& path : paths) {
    relative.push_back(fs::path(path).lexically_relative(folder).string());
  }
  return relative;
}

struct ImportCase {
  const char* name;
  // What the archive and the folder taken in hold before.
  void (*archive)(const fs::path& folder);
  void (*offered)(const fs::path& folder);
  std::vector<std::string> taken;  // where the archive keeps them, in order
  int alreadyThere;
  std::size_t leftOut;
};

void Nothing(const fs::path&) {}

void OneDownload(const fs::path& folder) {
  ArchiveDownload(folder, Image(kDiver, 1000), Accepted(10));
}

void TwoComputers(const fs::path& folder) {
  ArchiveDownload(folder, Image(kDiver, 1000), Accepted(10));
  ArchiveDownload(folder, Image(kBuddy, 2000), Accepted(11));
}

// Another PC's download in the same second: another image under the same name.
void OtherImageOfTheSameName(const fs::path& folder) {
  ArchiveDownload(folder, Image(kDiver, 3000), Accepted(10));
}

// The same image, but its list ended otherwise there: another download.
void SameImageOtherRecord(const fs::path& folder) {
  ArchiveDownload(folder, Image(kDiver, 1000), {At(10), {}, ListEnd::Cancelled});
}

// The same image taken in before under the second name of its second.
void TakenBeforeUnderTheSecondName(const fs::path& folder) {
  ArchiveDownload(folder, Image(kDiver, 3000), Accepted(10));
  ArchiveDownload(folder, Image(kDiver, 1000), Accepted(10));
}

void DamagedAndForeignFiles(const fs::path& folder) {
  OneDownload(folder);
  MemoryImage damaged = Image(kDiver, 4000);
  damaged[100] ^= 0x01;
  fs::create_directories(folder / "034721");
  testing::WriteBytes((folder / "034721/2026-12-22_12-00-00.bin").string(),
                      std::vector<std::uint8_t>(damaged.begin(), damaged.end()));
  testing::WriteText((folder / "034721/2026-12-22_13-00-00.bin").string(), "short");
  testing::WriteText((folder / "034721/notes.txt").string(), "the boat was late");
  ArchiveDownload(folder, Image(kBuddy, 2000), Accepted(11));
  fs::rename(folder / "010005/2026-12-22_11-00-00.bin", folder / "034721/2026-12-22_11-00-00.bin");
}

// A record that cannot be read: the image is taken without one, as history reads it.
void UnreadableRecord(const fs::path& folder) {
  OneDownload(folder);
  testing::WriteText((folder / "034721/2026-12-22_10-00-00.txt").string(),
                     "yaro-archive-record 7\n");
}

TEST(ImportArchive, TakesEachDownloadOnceUnderAFreeName) {
  const ImportCase cases[] = {
      {"into an empty archive",
       Nothing,
       TwoComputers,
       {"034721/2026-12-22_10-00-00.bin", "010005/2026-12-22_11-00-00.bin"},
       0,
       0},
      {"what the archive holds", TwoComputers, TwoComputers, {}, 2, 0},
      {"another image of the same name",
       OneDownload,
       OtherImageOfTheSameName,
       {"034721/2026-12-22_10-00-00_2.bin"},
       0,
       0},
      {"the same image with another record",
       OneDownload,
       SameImageOtherRecord,
       {"034721/2026-12-22_10-00-00_2.bin"},
       0,
       0},
      {"taken before under another number", TakenBeforeUnderTheSecondName, OneDownload, {}, 1, 0},
      {"damaged and foreign files named",
       Nothing,
       DamagedAndForeignFiles,
       {"034721/2026-12-22_10-00-00.bin"},
       0,
       4},
      {"a record that cannot be read",
       Nothing,
       UnreadableRecord,
       {"034721/2026-12-22_10-00-00.bin"},
       0,
       1},
  };
  for (const ImportCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const fs::path archive = folder.path() / "archive";
    const fs::path offered = folder.path() / "offered";
    c.archive(archive);
    c.offered(offered);
    const std::map<std::string, std::string> before =
        fs::exists(archive) ? FilesBelow(archive) : std::map<std::string, std::string>();

    const ArchiveImport import = ImportArchive(offered, archive);
    EXPECT_EQ(Relative(import.taken, archive), c.taken);
    EXPECT_EQ(import.alreadyThere, c.alreadyThere);
    EXPECT_EQ(import.leftOut.size(), c.leftOut);
    // Nothing the archive held is changed, and each download taken is there with its record.
    const std::map<std::string, std::string> after = FilesBelow(archive);
    for (const auto& [path, bytes] : before) {
      EXPECT_EQ(after.at(path), bytes) << path;
    }
    const ArchiveContents read = ReadArchive(offered, std::nullopt);
    // Taken twice, nothing more is taken.
    const ArchiveImport twice = ImportArchive(offered, archive);
    EXPECT_TRUE(twice.taken.empty());
    EXPECT_EQ(twice.alreadyThere, static_cast<int>(read.downloads.size()));
    EXPECT_EQ(FilesBelow(archive), after);
  }
}

// The sentences are history's own, naming the files of the folder taken in.
TEST(ImportArchive, NamesTheFilesLeftOutAsHistoryDoes) {
  TempFolder folder;
  const fs::path offered = folder.path() / "offered";
  DamagedAndForeignFiles(offered);
  const ArchiveImport import = ImportArchive(offered, folder.path() / "archive");
  EXPECT_EQ(import.leftOut, ReadArchive(offered, std::nullopt).skipped);
  std::vector<std::string> german;
  for (const CoreText& sentence : import.leftOut) {
    german.push_back(GermanText(sentence));
  }
  const std::string damaged = (offered / "034721/2026-12-22_12-00-00.bin").string();
  EXPECT_NE(std::find(german.begin(), german.end(),
                      "Die Datei " + damaged +
                          " wird übergangen: Das Speicherabbild ist beschädigt (Prüfsumme, "
                          "Synchronisation oder Endzeiger falsch)."),
            german.end())
      << ::testing::PrintToString(german);
}

// The record comes along as it was written, and a download without one stays without.
TEST(ImportArchive, TakesTheRecordAlongOrNone) {
  TempFolder folder;
  const fs::path offered = folder.path() / "offered";
  const fs::path archive = folder.path() / "archive";
  const RememberedMerge merge{{kDiver, 1000}, {kDiver, 1100}};
  ArchiveDownload(offered, Image(kDiver, 1000), {At(10), {merge}, ListEnd::Accepted});
  ArchiveDownload(offered, Image(kDiver, 1000), At(12));
  ImportArchive(offered, archive);
  EXPECT_EQ(FilesBelow(archive), FilesBelow(offered));
}

TEST(ImportArchive, AFolderThatCannotBeReadIsNoEmptyOne) {
  TempFolder folder;
  testing::WriteText(folder.File("offered"), "a file, not a folder");
  EXPECT_THROW(ImportArchive(folder.path() / "offered", folder.path() / "archive"),
               FileAccessError);
  EXPECT_FALSE(fs::exists(folder.path() / "archive"));
}

}  // namespace
}  // namespace yaro
