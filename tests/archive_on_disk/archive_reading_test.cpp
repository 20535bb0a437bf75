// Reading the archive back from disk: the downloads oldest first by the name's time and number,
// of one computer or of all, each with its image and record; every damaged or foreign file
// named with its reason and left out, the other downloads read all the same.
#include "archive_on_disk/archive_reading.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>

#include "archive_on_disk/archive_store.h"
#include "files/file_errors.h"
#include "image/image_check.h"
#include "image_builder.h"
#include "logbook_entry_builder.h"
#include "support/fault_injection.h"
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
        DamageCase{"AnImageNamedForADayNoCalendarHas", "034721/2027-02-30_10-00-00.bin",
                   [](const fs::path& path) { WriteImage(path, Image(kDiver, 6000)); },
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

// A file of the computer's folder written at that local time, as the PC's clock gave it.
void SetWrittenAt(const fs::path& path, const LocalDateTime& time) {
  std::tm local{};
  local.tm_year = time.year - 1900;
  local.tm_mon = time.month - 1;
  local.tm_mday = time.day;
  local.tm_hour = time.hour;
  local.tm_min = time.minute;
  local.tm_sec = time.second;
  local.tm_isdst = -1;
  const std::time_t seconds = std::mktime(&local);
  const timespec times[2] = {{seconds, 0}, {seconds, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

constexpr const char* kLeftName = "034721/.yaro-Ab3dEf";

// An archive with one download, and a file under a temporary name beside it that was written
// on Christmas at 16:01:31, as SIGKILL or a power loss leaves one.
class LeftTemporaryFile {
 public:
  explicit LeftTemporaryFile(const std::vector<std::uint8_t>& bytes) {
    ArchiveDownload(folder_.path(), Image(kDiver, 4000), {At(24, 9), {}, ListEnd::Accepted});
    testing::WriteBytes(Left().string(), bytes);
    SetWrittenAt(Left(), At(25, 16, 31));
  }
  fs::path Archive() const { return folder_.path(); }
  fs::path Left() const { return folder_.path() / kLeftName; }
  fs::path File(const std::string& name) const { return folder_.path() / name; }

 private:
  TempFolder folder_;
};

std::vector<std::uint8_t> BytesOf(const MemoryImage& image) {
  return {image.begin(), image.end()};
}

const MemoryImage kLeftImage = Image(kDiver, 5000);

TEST(ReadArchive, TakesUpACompleteImageLeftUnderATemporaryNameAsADownloadOfItsTime) {
  const LeftTemporaryFile archive(BytesOf(kLeftImage));
  const std::string image = archive.File("034721/2026-12-25_16-00-31.bin").string();
  const ArchiveContents contents = ReadArchive(archive.Archive(), std::nullopt);
  EXPECT_EQ(Names(contents),
            (std::vector<std::string>{"034721/2026-12-24_09-00-00", "034721/2026-12-25_16-00-31"}));
  ASSERT_EQ(contents.downloads.size(), 2u);
  EXPECT_EQ(contents.downloads[1].image, image);
  EXPECT_EQ(contents.downloads[1].bytes, kLeftImage);
  EXPECT_EQ(contents.downloads[1].record.end, ListEnd::Open);
  ASSERT_EQ(contents.skipped.size(), 1u);
  EXPECT_EQ(GermanText(contents.skipped[0]),
            "Eine unvollständig abgelegte Übertragung wurde als " + image +
                " übernommen (Übertragungszeit aus der Änderungszeit der Datei).");
  EXPECT_FALSE(fs::exists(archive.Left()));
  EXPECT_EQ(testing::ReadBytes(image), BytesOf(kLeftImage));

  const ArchiveContents again = ReadArchive(archive.Archive(), "034721");
  EXPECT_EQ(Names(again), Names(contents)) << "an ordinary download from now on";
  EXPECT_TRUE(again.skipped.empty());
}

// The name of its second is taken by another download: the next number, nothing replaced.
TEST(ReadArchive, GivesATakenUpImageTheNextNumberOfItsSecond) {
  const LeftTemporaryFile archive(BytesOf(kLeftImage));
  const ArchivedDownload other = ArchiveDownload(archive.Archive(), Image(kDiver, 4500),
                                                 {At(25, 16, 31), {}, ListEnd::Accepted});
  const ArchiveContents contents = ReadArchive(archive.Archive(), "034721");
  EXPECT_EQ(Names(contents),
            (std::vector<std::string>{"034721/2026-12-24_09-00-00", "034721/2026-12-25_16-00-31",
                                      "034721/2026-12-25_16-00-31_2"}));
  EXPECT_EQ(testing::ReadBytes(other.image), BytesOf(Image(kDiver, 4500)));
  EXPECT_EQ(testing::ReadBytes(archive.File("034721/2026-12-25_16-00-31_2.bin").string()),
            BytesOf(kLeftImage));
}

// A folder that may not be written keeps the file where it is; it is read all the same.
TEST(ReadArchive, ReadsALeftImageThatCannotBeRenamedWhereItIs) {
  const LeftTemporaryFile archive(BytesOf(kLeftImage));
  fs::permissions(archive.File("034721"), fs::perms::owner_read | fs::perms::owner_exec);
  std::optional<testing::PermissionOverrideGivenUp> bound;
  try {
    bound.emplace();
  } catch (const std::runtime_error& error) {
    GTEST_SKIP() << "root's permission override cannot be given up here (" << error.what() << ")";
  }
  ASSERT_FALSE(testing::MayCreateIn(archive.File("034721").string()));
  const ArchiveContents contents = ReadArchive(archive.Archive(), "034721");
  bound.reset();
  ASSERT_EQ(contents.downloads.size(), 2u);
  EXPECT_EQ(contents.downloads[1].image, archive.Left().string());
  EXPECT_EQ(contents.downloads[1].bytes, kLeftImage);
  EXPECT_EQ(contents.downloads[1].record.transferTime.hour, 16);
  ASSERT_EQ(contents.skipped.size(), 1u);
  EXPECT_EQ(GermanText(contents.skipped[0]),
            "Die Datei " + archive.Left().string() +
                " ist eine unvollständig abgelegte Übertragung. Sie wird als Übertragung "
                "2026-12-25_16-00-31 gelesen (Übertragungszeit aus der Änderungszeit der Datei), "
                "kann aber nicht umbenannt werden: Der Zugriff ist nicht erlaubt.");
  EXPECT_TRUE(fs::exists(archive.Left()));
}

struct ForeignLeftFileCase {
  const char* name;
  std::vector<std::uint8_t> bytes;
};

class ForeignLeftFileTest : public ::testing::TestWithParam<ForeignLeftFileCase> {};

// What is no complete image of this computer stays foreign, and stays.
TEST_P(ForeignLeftFileTest, IsNamedAsNoPartOfTheArchiveAndLeftAlone) {
  const LeftTemporaryFile archive(GetParam().bytes);
  const ArchiveContents contents = ReadArchive(archive.Archive(), std::nullopt);
  EXPECT_EQ(Names(contents), std::vector<std::string>{"034721/2026-12-24_09-00-00"});
  ASSERT_EQ(contents.skipped.size(), 1u);
  EXPECT_EQ(GermanText(contents.skipped[0]), "Die Datei " + archive.Left().string() +
                                                 " wird übergangen: Sie gehört nicht zum Archiv.");
  EXPECT_EQ(testing::ReadBytes(archive.Left().string()), GetParam().bytes);
}

std::vector<std::uint8_t> WithAWrongChecksum() {
  std::vector<std::uint8_t> bytes = BytesOf(kLeftImage);
  bytes[1600] ^= 0x01;
  return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Files, ForeignLeftFileTest,
    ::testing::Values(
        ForeignLeftFileCase{"HalfAnImage", std::vector<std::uint8_t>(kLeftImage.begin(),
                                                                     kLeftImage.begin() + 1000)},
        ForeignLeftFileCase{"AnImageWithAWrongChecksum", WithAWrongChecksum()},
        ForeignLeftFileCase{"AnotherComputersImage", BytesOf(Image(kBuddy, 100))},
        ForeignLeftFileCase{"ALogbookLeftBehind", std::vector<std::uint8_t>(3000, 0xA5)}),
    [](const auto& info) { return std::string(info.param.name); });

// What ReadArchive throws as the archive's error, in German; empty when it throws none.
std::string UnreadableArchiveText(const fs::path& archive,
                                  const std::optional<std::string>& serialNumber) {
  try {
    ReadArchive(archive, serialNumber);
  } catch (const FileAccessError& error) {
    return GermanText(error.Text());
  }
  return "";
}

// Whether the calling thread may list the folder; tried, not guessed.
bool MayList(const fs::path& folder) {
  DIR* listing = ::opendir(folder.c_str());
  if (listing != nullptr) {
    ::closedir(listing);
  }
  return listing != nullptr;
}

// A folder its owner may pass through but not list, as one of another owner with mode 711.
void MakeUnlistable(const fs::path& folder) {
  fs::permissions(folder, fs::perms::owner_write | fs::perms::owner_exec);
}

struct UnreadableCase {
  const char* name;
  const char* archive;  // relative to the test's folder
  std::function<void(const fs::path& base)> make;
  std::optional<std::string> serialNumber;
  const char* before;   // the sentence up to the folder's path
  const char* failing;  // the folder named, relative to the test's folder
  const char* after;
  const char* unlistable = nullptr;  // a folder the thread must not be able to list
};

class UnreadableArchiveTest : public ::testing::TestWithParam<UnreadableCase> {};

// An archive that is there but cannot be read is no empty one: an error naming the folder and
// the reason in German, for the whole archive and for one computer.
TEST_P(UnreadableArchiveTest, IsAnErrorNamingTheFolderAndWhy) {
  const UnreadableCase& c = GetParam();
  TempFolder folder;
  c.make(folder.path());
  const testing::PermissionOverrideGivenUp likeAnyUser;
  if (c.unlistable != nullptr && MayList(folder.path() / c.unlistable)) {
    GTEST_SKIP() << "the folder can be listed all the same here";
  }
  EXPECT_EQ(UnreadableArchiveText(folder.path() / c.archive, c.serialNumber),
            c.before + (folder.path() / c.failing).string() + c.after);
}

void ArchiveWithADownload(const fs::path& archive) {
  ArchiveDownload(archive, Image(kDiver, 4000), {At(24, 9), {}, ListEnd::Accepted});
}

INSTANTIATE_TEST_SUITE_P(
    Folders, UnreadableArchiveTest,
    ::testing::Values(
        UnreadableCase{"AFile", "archive",
                       [](const fs::path& base) { WriteText(base / "archive", "dives\n"); },
                       std::nullopt, "Das Archiv ", "archive",
                       " kann nicht gelesen werden: Es ist kein Ordner"},
        UnreadableCase{"AFileForOneComputer", "archive",
                       [](const fs::path& base) { WriteText(base / "archive", "dives\n"); },
                       "034721", "Das Archiv ", "archive",
                       " kann nicht gelesen werden: Es ist kein Ordner"},
        UnreadableCase{
            "ALinkToNothing", "archive",
            [](const fs::path& base) { fs::create_symlink(base / "gone", base / "archive"); },
            std::nullopt, "Das Archiv ", "archive",
            " kann nicht gelesen werden: Die Verknüpfung zeigt ins Leere"},
        UnreadableCase{"BelowAFile", "yaro/archive",
                       [](const fs::path& base) { WriteText(base / "yaro", "settings\n"); },
                       "034721", "Das Archiv ", "yaro/archive",
                       " kann nicht gelesen werden: Ein Teil des Pfads ist kein Ordner"},
        UnreadableCase{"AFolderThatMayNotBeListed", "archive",
                       [](const fs::path& base) {
                         ArchiveWithADownload(base / "archive");
                         MakeUnlistable(base / "archive");
                       },
                       std::nullopt, "Das Archiv ", "archive",
                       " kann nicht gelesen werden: Der Zugriff ist nicht erlaubt", "archive"},
        UnreadableCase{"AComputerFolderThatMayNotBeListed", "archive",
                       [](const fs::path& base) {
                         ArchiveWithADownload(base / "archive");
                         MakeUnlistable(base / "archive/034721");
                       },
                       "034721", "Der Ordner ", "archive/034721",
                       " des Archivs kann nicht gelesen werden: Der Zugriff ist nicht erlaubt",
                       "archive/034721"},
        UnreadableCase{"AComputerFolderThatIsAFile", "archive",
                       [](const fs::path& base) { WriteText(base / "archive/034721", "x\n"); },
                       "034721", "Der Ordner ", "archive/034721",
                       " des Archivs kann nicht gelesen werden: Es ist kein Ordner"}),
    [](const auto& info) { return std::string(info.param.name); });

// Only-new reads one computer's folder: an archive the user may pass through but not list is
// no obstacle to it.
TEST(ReadArchive, ReadsOneComputerThroughAnArchiveThatMayNotBeListed) {
  TempFolder folder;
  ArchiveWithADownload(folder.path() / "archive");
  MakeUnlistable(folder.path() / "archive");
  const testing::PermissionOverrideGivenUp likeAnyUser;
  const ArchiveContents contents = ReadArchive(folder.path() / "archive", "034721");
  EXPECT_EQ(Names(contents), std::vector<std::string>{"034721/2026-12-24_09-00-00"});
  EXPECT_TRUE(contents.skipped.empty());
}

// Of the whole archive, one computer's folder that may not be listed is named with the German
// reason, and the other computer's dives are read.
TEST(ReadArchive, NamesAComputerFolderThatMayNotBeListedInGermanAndReadsTheOthers) {
  TempFolder folder;
  ArchiveWithADownload(folder.path());
  ArchiveDownload(folder.path(), Image(kBuddy, 100), {At(25, 9), {}, ListEnd::Accepted});
  MakeUnlistable(folder.path() / "034721");
  const testing::PermissionOverrideGivenUp likeAnyUser;
  if (MayList(folder.path() / "034721")) {
    GTEST_SKIP() << "the folder can be listed all the same here";
  }
  const ArchiveContents contents = ReadArchive(folder.path(), std::nullopt);
  EXPECT_EQ(Names(contents), std::vector<std::string>{"010005/2026-12-25_09-00-00"});
  ASSERT_EQ(contents.skipped.size(), 1u);
  EXPECT_EQ(GermanText(contents.skipped[0]),
            "Der Ordner " + (folder.path() / "034721").string() +
                " wird übergangen: Der Zugriff ist nicht erlaubt.");
}

}  // namespace
}  // namespace yaro
