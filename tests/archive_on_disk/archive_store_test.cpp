// The archive on disk, in temporary folders: where it is, the image byte for byte with its
// record beside it, a second download in the same second, the record's end replaced only while
// it is ours, the newest failed images kept, and a folder or a disk that refuses the files.
#include "archive_on_disk/archive_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>

#include "archive/archive_names.h"
#include "files/file_errors.h"
#include "support/child_process.h"
#include "support/fault_injection.h"
#include "support/temp_folder.h"

namespace yaro {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::ReadText;
using testing::TempFolder;

LocalDateTime Christmas(int second = 31) {
  LocalDateTime time;
  time.year = 2026;
  time.month = 12;
  time.day = 25;
  time.hour = 16;
  time.minute = 1;
  time.second = static_cast<std::uint16_t>(second);
  time.milliseconds = 250;
  return time;
}

// An image of the computer 034721 whose bytes all differ from their neighbours.
MemoryImage Image(std::uint8_t seed = 0) {
  MemoryImage image{};
  for (std::size_t i = 0; i < image.size(); ++i) {
    image[i] = static_cast<std::uint8_t>(i * 7 + seed);
  }
  image[2033] = 0x21;
  image[2034] = 0x47;
  image[2035] = 0x03;
  return image;
}

std::vector<std::uint8_t> Bytes(const MemoryImage& image) {
  return {image.begin(), image.end()};
}

std::vector<std::string> SortedNames(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& item : fs::directory_iterator(folder)) {
    names.push_back(item.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

struct FolderCase {
  const char* name;
  const char* xdgDataHome;
  const char* home;
  const char* folder;
};

class ArchiveFolderTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(ArchiveFolderTest, FollowsTheXdgRules) {
  const FolderCase& c = GetParam();
  EXPECT_EQ(ArchiveFolder(c.xdgDataHome, c.home), fs::path(c.folder));
}

INSTANTIATE_TEST_SUITE_P(Environments, ArchiveFolderTest,
                         ::testing::Values(FolderCase{"XdgDataHome", "/data", "/home/diver",
                                                      "/data/yaro/archive"},
                                           FolderCase{"EmptyXdgDataHome", "", "/home/diver",
                                                      "/home/diver/.local/share/yaro/archive"},
                                           FolderCase{"RelativeXdgDataHome", "data", "/home/diver",
                                                      "/home/diver/.local/share/yaro/archive"},
                                           FolderCase{"NeitherAbsolute", "data", "home", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// While the list is open the image lies alone: its name tells the transfer time, and no record
// says the list has not ended. The record follows with the list's end.
TEST(ArchiveDownload, KeepsTheImageAsReceivedForTheUserAloneAndItsRecordOnceTheListHasEnded) {
  TempFolder root;
  const fs::path archive = root.path() / "share" / "yaro" / "archive";
  ArchivedDownload download = ArchiveDownload(archive, Image(), Christmas());

  EXPECT_EQ(download.image, (archive / "034721" / "2026-12-25_16-01-31.bin").string());
  EXPECT_EQ(download.record, (archive / "034721" / "2026-12-25_16-01-31.txt").string());
  EXPECT_EQ(ReadBytes(download.image), Bytes(Image()));
  EXPECT_EQ(SortedNames(archive / "034721"), (std::vector<std::string>{"2026-12-25_16-01-31.bin"}));
  for (const fs::path& folder : {root.path() / "share", archive, archive / "034721"}) {
    EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all) << folder;
  }

  UpdateArchiveRecord(download, {Christmas(), {}, ListEnd::Cancelled});
  EXPECT_EQ(ReadText(download.record),
            "yaro-archive-record 1\ntransfer-time 2026-12-25 16:01:31\nend cancelled\n");
  EXPECT_EQ(download.recordText, ReadText(download.record));
}

// A record that appeared at the path while the list was open is someone else's: it stays.
TEST(UpdateArchiveRecord, LeavesARecordThatAppearedWhileTheListWasOpen) {
  TempFolder root;
  ArchivedDownload download = ArchiveDownload(root.path(), Image(), Christmas());
  testing::WriteText(download.record, "someone's record");
  EXPECT_THROW(UpdateArchiveRecord(download, {Christmas(), {}, ListEnd::Accepted}),
               FileAccessError);
  EXPECT_EQ(ReadText(download.record), "someone's record");
}

// Three downloads in one second, a record left without its image among them: each gets a
// name of its own, and none is written over another.
TEST(ArchiveDownload, ASecondDownloadInTheSameSecondGetsTheNextNumber) {
  TempFolder root;
  const ArchivedDownload first = ArchiveDownload(root.path(), Image(1), Christmas());
  const ArchivedDownload second = ArchiveDownload(root.path(), Image(2), Christmas());
  testing::WriteText(root.File("034721/2026-12-25_16-01-31_3.txt"), "someone's record");
  const ArchivedDownload fourth = ArchiveDownload(root.path(), Image(4), Christmas());

  EXPECT_EQ(fs::path(second.image).filename(), "2026-12-25_16-01-31_2.bin");
  EXPECT_EQ(fs::path(fourth.image).filename(), "2026-12-25_16-01-31_4.bin");
  EXPECT_EQ(ReadBytes(first.image), Bytes(Image(1)));
  EXPECT_EQ(ReadBytes(second.image), Bytes(Image(2)));
  EXPECT_EQ(ReadBytes(fourth.image), Bytes(Image(4)));
  EXPECT_EQ(ReadText(root.File("034721/2026-12-25_16-01-31_3.txt")), "someone's record");
  EXPECT_FALSE(fs::exists(root.File("034721/2026-12-25_16-01-31_3.bin")));
}

TEST(UpdateArchiveRecord, ReplacesTheRecordWithItsEnd) {
  TempFolder root;
  ArchivedDownload download = ArchiveDownload(root.path(), Image(), Christmas());
  const RememberedMerge merge{{{0x03, 0x47, 0x21}, 100}, {{0x03, 0x47, 0x21}, 900}};
  UpdateArchiveRecord(download, {Christmas(), {merge}, ListEnd::Accepted});
  const std::string expected =
      "yaro-archive-record 1\ntransfer-time 2026-12-25 16:01:31\n"
      "merge 034721:100 034721:900\nend accepted\n";
  EXPECT_EQ(ReadText(download.record), expected);
  EXPECT_EQ(download.recordText, expected);
  EXPECT_EQ(ReadBytes(download.image), Bytes(Image()));
  EXPECT_EQ(SortedNames(root.path() / "034721"),
            (std::vector<std::string>{"2026-12-25_16-01-31.bin", "2026-12-25_16-01-31.txt"}))
      << "no temporary file left";

  UpdateArchiveRecord(download, {Christmas(), {merge}, ListEnd::NotWritten});
  EXPECT_EQ(ReadText(download.record),
            "yaro-archive-record 1\ntransfer-time 2026-12-25 16:01:31\n"
            "merge 034721:100 034721:900\nend not-written\n");
}

struct ForeignRecordCase {
  const char* name;
  void (*change)(const std::string& record, const TempFolder& root);
};

class ForeignRecordTest : public ::testing::TestWithParam<ForeignRecordCase> {};

TEST_P(ForeignRecordTest, IsNotReplaced) {
  TempFolder root;
  ArchivedDownload download =
      ArchiveDownload(root.path(), Image(), {Christmas(), {}, ListEnd::NotWritten});
  GetParam().change(download.record, root);
  const std::string before = ReadText(download.record);
  try {
    UpdateArchiveRecord(download, {Christmas(), {}, ListEnd::Accepted});
    ADD_FAILURE() << "replaced";
  } catch (const FileAccessError& error) {
    EXPECT_EQ(std::string(error.what()), "Das Übertragungsprotokoll " + download.record +
                                             " wurde inzwischen verändert und wird nicht ersetzt");
  }
  EXPECT_EQ(ReadText(download.record), before);
  EXPECT_EQ(ReadText(root.File("elsewhere.txt")), "another program's file");
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ForeignRecordTest,
    ::testing::Values(
        ForeignRecordCase{"AnotherText",
                          [](const std::string& record, const TempFolder& root) {
                            testing::WriteText(record, "yaro-archive-record 1\nsomething else\n");
                            testing::WriteText(root.File("elsewhere.txt"),
                                               "another program's file");
                          }},
        ForeignRecordCase{"TheSameTextAndMore",
                          [](const std::string& record, const TempFolder& root) {
                            testing::WriteText(record, ReadText(record) + "end accepted\n");
                            testing::WriteText(root.File("elsewhere.txt"),
                                               "another program's file");
                          }},
        // A link to a file that holds our very text: following it would write elsewhere.
        ForeignRecordCase{"ALinkToACopy",
                          [](const std::string& record, const TempFolder& root) {
                            testing::WriteText(root.File("elsewhere.txt"), ReadText(record));
                            fs::remove(record);
                            fs::create_symlink(root.File("elsewhere.txt"), record);
                            testing::WriteText(root.File("elsewhere.txt"),
                                               "another program's file");
                          }},
        ForeignRecordCase{"Removed",
                          [](const std::string& record, const TempFolder& root) {
                            fs::remove(record);
                            testing::WriteText(record, "");
                            testing::WriteText(root.File("elsewhere.txt"),
                                               "another program's file");
                          }}),
    [](const auto& info) { return std::string(info.param.name); });

// 25 failed transfers, one a second: the 20 newest stay, and what is not an image of ours
// stays too.
TEST(ArchiveFailedImage, KeepsTheNewestTwenty) {
  TempFolder root;
  fs::create_directories(root.path() / "failed");
  testing::WriteText(root.File("failed/notes.txt"), "the diver's notes");
  std::string last;
  for (int second = 0; second < 25; ++second) {
    last = ArchiveFailedImage(root.path(), Image(static_cast<std::uint8_t>(second)),
                              Christmas(second));
  }
  EXPECT_EQ(last, root.File("failed/2026-12-25_16-01-24.bin"));
  EXPECT_EQ(ReadBytes(last), Bytes(Image(24)));
  std::vector<std::string> expected{"notes.txt"};
  for (int second = 5; second < 25; ++second) {
    expected.push_back(DownloadName(Christmas(second), 1) + ".bin");
  }
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(SortedNames(root.path() / "failed"), expected);
  EXPECT_FALSE(fs::exists(root.path() / "034721")) << "a failed image is no download";
}

// 20 failed images named in the future by a PC clock that was ahead, each written an hour after
// the one before, the last named first: the new failure is kept, for the problem report, and the
// image written first gives way, not the one with the earliest name.
TEST(ArchiveFailedImage, KeepsTheNewImageAndGoesByWhenTheOthersWereWritten) {
  TempFolder root;
  fs::create_directories(root.path() / "failed");
  testing::WriteText(root.File("failed/notes.txt"), "the diver's notes");
  const auto now = fs::file_time_type::clock::now();
  std::vector<std::string> expected{"notes.txt"};
  for (int i = 0; i < 20; ++i) {
    LocalDateTime future = Christmas();
    future.year = 2099;
    future.day = static_cast<std::uint16_t>(20 - i);
    const std::string name = DownloadName(future, 1) + ".bin";
    testing::WriteBytes(root.File("failed/" + name), Image(static_cast<std::uint8_t>(i)));
    fs::last_write_time(root.path() / "failed" / name, now - std::chrono::hours(21 - i));
    if (i > 0) {
      expected.push_back(name);
    }
  }
  const std::string kept = ArchiveFailedImage(root.path(), Image(99), Christmas());
  EXPECT_EQ(ReadBytes(kept), Bytes(Image(99)));
  expected.push_back(fs::path(kept).filename().string());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(SortedNames(root.path() / "failed"), expected);
}

TEST(ArchiveFailedImage, ASecondFailureInTheSameSecondGetsTheNextNumber) {
  TempFolder root;
  ArchiveFailedImage(root.path(), Image(1), Christmas());
  const std::string second = ArchiveFailedImage(root.path(), Image(2), Christmas());
  EXPECT_EQ(second, root.File("failed/2026-12-25_16-01-31_2.bin"));
  EXPECT_EQ(ReadBytes(root.File("failed/2026-12-25_16-01-31.bin")), Bytes(Image(1)));
  EXPECT_EQ(ReadBytes(second), Bytes(Image(2)));
}

TEST(ArchiveDownload, WithoutAnArchiveFolderIsAnError) {
  try {
    ArchiveDownload("", Image(), Christmas());
    ADD_FAILURE() << "archived";
  } catch (const FileCreateError& error) {
    EXPECT_EQ(std::string(error.what()),
              "Es gibt keinen Ordner für das Archiv: Weder XDG_DATA_HOME noch HOME nennen einen "
              "absoluten Pfad");
  }
}

// The device folder may not be written: nothing new in it, and the error names the file.
TEST(ArchiveDownload, AFolderThatMayNotBeWrittenIsAnErrorAndStaysAsItWas) {
  TempFolder root;
  fs::create_directories(root.path() / "034721");
  fs::permissions(root.path() / "034721", fs::perms::owner_read | fs::perms::owner_exec);
  std::optional<testing::PermissionOverrideGivenUp> bound;
  try {
    bound.emplace();
  } catch (const std::runtime_error& error) {
    GTEST_SKIP() << "root's permission override cannot be given up here (" << error.what() << ")";
  }
  ASSERT_FALSE(testing::MayCreateIn(root.File("034721")));
  try {
    ArchiveDownload(root.path(), Image(), Christmas());
    ADD_FAILURE() << "archived";
  } catch (const FileCreateError& error) {
    EXPECT_NE(std::string(error.what()).find(root.File("034721/2026-12-25_16-01-31.bin")),
              std::string::npos)
        << error.what();
  }
  bound.reset();
  EXPECT_EQ(SortedNames(root.path() / "034721"), std::vector<std::string>{});
}

// The disk fills up within the image (a file size limit, which fails a write as a full disk
// does): the error names the file, and nothing of it is left, no temporary file either.
TEST(ArchiveDownload, ADiskThatFillsUpLeavesNoPartOfTheImage) {
  TempFolder root;
  fs::create_directories(root.path() / "034721");
  const std::string message = testing::WithFileSizeLimit(
      1000, [&root] { ArchiveDownload(root.path(), Image(), Christmas()); });
  EXPECT_EQ(message, "Fehler beim Schreiben der Datei " +
                         root.File("034721/2026-12-25_16-01-31.bin") + ": Die Datei ist zu groß");
  EXPECT_EQ(SortedNames(root.path() / "034721"), std::vector<std::string>{});
}

struct SignalCase {
  const char* name;
  std::function<FileCalls()> callsRaisingSigterm;
  std::vector<std::string> left;  // in the computer's folder
};

class SignalWhileArchivingTest : public ::testing::TestWithParam<SignalCase> {};

// SIGTERM while the image is archived, as when the diver's session ends: once the image is
// written whole it is a download under its name, the only copy of what the line delivered; half
// written, nothing of it is left.
TEST_P(SignalWhileArchivingTest, LeavesTheWholeImageAsADownloadOrNothing) {
  TempFolder root;
  const int status = testing::StatusOfAForkedChild([&] {
    std::signal(SIGTERM, SIG_DFL);
    ArchiveDownload(root.path(), Image(), Christmas(), GetParam().callsRaisingSigterm());
  });
  ASSERT_TRUE(WIFSIGNALED(status)) << "the signal still ends the program";
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
  EXPECT_EQ(SortedNames(root.path() / "034721"), GetParam().left);
  if (!GetParam().left.empty()) {
    const ReopenedDownload download =
        ReadArchivedDownload(root.File("034721/" + GetParam().left[0]));
    EXPECT_EQ(download.image, Image());
    EXPECT_EQ(download.transferTime.second, 31);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Signals, SignalWhileArchivingTest,
    ::testing::Values(SignalCase{"HalfWritten",
                                 [] {
                                   FileCalls calls = SystemFileCalls();
                                   calls.write = [](int descriptor, const std::uint8_t* bytes,
                                                    std::size_t count) {
                                     const ssize_t written = ::write(descriptor, bytes, count / 2);
                                     std::raise(SIGTERM);
                                     return written;
                                   };
                                   return calls;
                                 },
                                 {}},
                      SignalCase{"WrittenAndSyncedBeforeItsLink",
                                 [] {
                                   FileCalls calls = SystemFileCalls();
                                   calls.renameWithoutReplacing = [](const char* from,
                                                                     const char* to) {
                                     std::raise(SIGTERM);
                                     return SystemFileCalls().renameWithoutReplacing(from, to);
                                   };
                                   return calls;
                                 },
                                 {"2026-12-25_16-01-31.bin"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace yaro
