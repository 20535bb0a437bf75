// Which dives of a received image the archive has not yet seen written: the downloads of the same
// computer whose lists were accepted count, a reopened one's own image does not, and a damaged
// file is named and left out while the others still count.
#include "archive_on_disk/new_dives_in_archive.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "archive_on_disk/archive_store.h"
#include "image_builder.h"
#include "logbook_entry_builder.h"
#include "support/temp_folder.h"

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
  time.day = 24;
  time.hour = static_cast<std::uint16_t>(hour);
  return time;
}

// A checked image of dives begun at these stamps, the oldest first.
MemoryImage Image(std::array<std::uint8_t, 3> serial, std::vector<std::uint32_t> stamps) {
  tools::ImageContent content;
  content.serialNumber = serial;
  for (auto stamp = stamps.rbegin(); stamp != stamps.rend(); ++stamp) {
    content.entries.push_back(tools::MakeEntry(*stamp, 40, 1800, -1));
  }
  return tools::BuildImage(content);
}

TEST(NewDivesOfImage, CountsTheAcceptedDownloadsOfTheSameComputer) {
  TempFolder folder;
  ArchiveDownload(folder.path(), Image(kDiver, {1000, 2000}), {At(8), {}, ListEnd::Accepted});
  ArchiveDownload(folder.path(), Image(kDiver, {1000, 2000, 3000}),
                  {At(9), {}, ListEnd::Cancelled});
  ArchiveDownload(folder.path(), Image(kBuddy, {1000, 2000, 3000}), {At(9), {}, ListEnd::Accepted});
  const NewDivesInArchive found =
      NewDivesOfImage(Image(kDiver, {1000, 2000, 3000, 4000}), folder.path());
  EXPECT_EQ(found.newDives, (std::vector<bool>{false, false, true, true}));
  EXPECT_TRUE(found.skipped.empty());
}

TEST(NewDivesOfImage, WithoutAnArchiveEveryDiveIsNew) {
  TempFolder folder;
  const MemoryImage image = Image(kDiver, {1000, 2000});
  EXPECT_EQ(NewDivesOfImage(image, "").newDives, (std::vector<bool>{true, true}));
  EXPECT_EQ(NewDivesOfImage(image, folder.path() / "fehlt").newDives,
            (std::vector<bool>{true, true}));
}

// However its path is written: a reopened download is taken as if it had just arrived.
TEST(NewDivesOfImage, LeavesOutTheDownloadAtTheImageGiven) {
  TempFolder folder;
  const MemoryImage image = Image(kDiver, {1000, 2000, 3000});
  ArchiveDownload(folder.path(), Image(kDiver, {1000}), {At(8), {}, ListEnd::Accepted});
  const ArchivedDownload reopened =
      ArchiveDownload(folder.path(), image, {At(9), {}, ListEnd::Accepted});
  const fs::path otherWay =
      folder.path() / "034721" / ".." / "034721" / fs::path(reopened.image).filename();
  EXPECT_EQ(NewDivesOfImage(image, folder.path(), otherWay.string()).newDives,
            (std::vector<bool>{false, true, true}));
  EXPECT_EQ(NewDivesOfImage(image, folder.path()).newDives,
            (std::vector<bool>{false, false, false}))
      << "counted when not left out";
}

TEST(NewDivesOfImage, NamesADamagedFileAndCountsTheOthers) {
  TempFolder folder;
  ArchiveDownload(folder.path(), Image(kDiver, {1000}), {At(8), {}, ListEnd::Accepted});
  const ArchivedDownload damaged =
      ArchiveDownload(folder.path(), Image(kDiver, {2000}), {At(9), {}, ListEnd::Accepted});
  fs::resize_file(damaged.image, 1000);
  const NewDivesInArchive found = NewDivesOfImage(Image(kDiver, {1000, 2000}), folder.path());
  EXPECT_EQ(found.newDives, (std::vector<bool>{false, true}));
  ASSERT_EQ(found.skipped.size(), 1u);
  EXPECT_EQ(GermanText(found.skipped[0]), "Die Datei " + damaged.image +
                                              " ist kein Speicherabbild: 1000 statt 2051 "
                                              "Bytes. Sie wird übergangen.");
}

// An archive that cannot be read is no empty one: that is said, and every dive counts as new,
// so that none is lost.
TEST(NewDivesOfImage, SaysThatAnArchiveThatCannotBeReadMakesEveryDiveNew) {
  TempFolder folder;
  const fs::path archive = folder.path() / "archive";
  testing::WriteText(archive.string(), "not a folder");
  const NewDivesInArchive found = NewDivesOfImage(Image(kDiver, {1000, 2000}), archive);
  EXPECT_EQ(found.newDives, (std::vector<bool>{true, true}));
  ASSERT_EQ(found.skipped.size(), 1u);
  EXPECT_EQ(GermanText(found.skipped[0]),
            "Das Archiv " + archive.string() +
                " kann nicht gelesen werden: Es ist kein Ordner. Jeder Tauchgang gilt als neu.");
}

}  // namespace
}  // namespace yaro
