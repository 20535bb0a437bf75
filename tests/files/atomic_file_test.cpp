/*
 * Runs WriteFileAtomically against the real file system and checks both what ends up at the path
 * and what else is left in the folder. Each test works in a TempFolder of its own. The
 * parameterised suites share one pattern: a table row arranges the folder, a listing is taken, the
 * write runs, and a second listing shows whether a temporary file stayed behind. That order
 * matters, because the first listing has to include what the row itself put there. Refusals are
 * compared down to the full German message, so a changed wording fails here too.
 */
#include "files/atomic_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "support/fault_injection.h"
#include "support/temp_folder.h"

namespace yaro {
namespace {

using testing::ReadBytes;
using testing::TempFolder;

// The zero stands before the end on purpose: code that treated the bytes as a C string would stop
// after three of the five. 255 has its top bit set, which a detour through signed characters could
// spoil.
const std::vector<std::uint8_t> kBytes = {1, 2, 3, 0, 255};

TEST(WriteFileAtomically, WritesTheWholeFileAndLeavesNothingElse) {
  TempFolder folder;
  WriteFileAtomically(folder.File("a.log"), kBytes, ExistingFile::Keep);
  EXPECT_EQ(ReadBytes(folder.File("a.log")), kBytes);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"a.log"});
}

TEST(WriteFileAtomically, NeverReplacesAFileWhenToldToKeepIt) {
  TempFolder folder;
  testing::WriteText(folder.File("a.log"), "old");
  // The exception alone would not show that the old file survived, so its bytes and the folder's
  // listing are checked after it.
  EXPECT_THROW(WriteFileAtomically(folder.File("a.log"), kBytes, ExistingFile::Keep),
               FileExistsError);
  EXPECT_EQ(ReadBytes(folder.File("a.log")), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"a.log"});
}

TEST(WriteFileAtomically, ReplacesWhenAllowed) {
  TempFolder folder;
  testing::WriteText(folder.File("YARO.CFG"), "old");
  WriteFileAtomically(folder.File("YARO.CFG"), kBytes, ExistingFile::Replace);
  EXPECT_EQ(ReadBytes(folder.File("YARO.CFG")), kBytes);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"YARO.CFG"});
}

TEST(WriteFileAtomically, AMissingFolderIsACreateError) {
  TempFolder folder;
  EXPECT_THROW(WriteFileAtomically(folder.File("missing/a.log"), kBytes, ExistingFile::Keep),
               FileCreateError);
}

TEST(WriteFileAtomically, AReadOnlyFolderIsACreateError) {
  // The permission bits do not bind root, so without this the write would succeed in a test run as
  // root and nothing would be thrown.
  const testing::PermissionOverrideGivenUp likeAnyUser;  // root would write there anyway
  TempFolder folder;
  // Reading and entering stay allowed and only writing is taken away, so the refusal comes from
  // creating a file there and not from reaching the folder.
  std::filesystem::permissions(
      folder.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  EXPECT_THROW(WriteFileAtomically(folder.File("a.log"), kBytes, ExistingFile::Keep),
               FileCreateError);
}

TEST(WriteFileAtomically, AFolderAtThePathIsACreateError) {
  TempFolder folder;
  std::filesystem::create_directory(folder.File("a.log"));
  // Something is at the path and Keep is asked for, yet the test wants FileCreateError, the error
  // for a path that cannot become a file.
  EXPECT_THROW(WriteFileAtomically(folder.File("a.log"), kBytes, ExistingFile::Keep),
               FileCreateError);
  EXPECT_TRUE(std::filesystem::is_directory(folder.File("a.log")));
}

// Real faults of the file system, each with the German reason in the message.
struct RefusedWrite {
  const char* name;
  // A plain function pointer, so a row can name one of the helpers below or give a lambda, as long
  // as the lambda captures nothing. It builds the obstacle in the folder and returns the path.
  std::string (*make)(const TempFolder& folder);  // the path to write
  ExistingFile existing;
  bool likeAnyUser;     // root's override given up, so that permission bits bind it
  const char* failing;  // "angelegt" when the new file cannot be created, "abgelegt" when moved
  const char* reason;
};

class RefusedWriteTest : public ::testing::TestWithParam<RefusedWrite> {};

TEST_P(RefusedWriteTest, NamesTheFileAndTheReasonInGerman) {
  const RefusedWrite& c = GetParam();
  TempFolder folder;
  const std::string path = c.make(folder);
  // Taken after make, so that the obstacle itself, such as the folder "logbooks", counts as there
  // before and only a left-over file makes a difference.
  const std::vector<std::string> before = folder.Names();
  std::string message;
  {
    // Optional, because only some rows need it, and in a block of its own, so that it ends before
    // the folder is listed. It is filled after make has run, so the obstacle is built with the
    // usual rights.
    std::optional<testing::PermissionOverrideGivenUp> bound;
    if (c.likeAnyUser) {
      bound.emplace();
      // Proves that the permission bits really bind before the write relies on them. The name is
      // fixed: a row that sets likeAnyUser must have make create a folder called "logbooks".
      ASSERT_FALSE(testing::MayCreateIn(folder.File("logbooks")));
    }
    try {
      WriteFileAtomically(path, kBytes, c.existing);
      // Does not end the test: message stays empty, so the comparison below fails as well.
      ADD_FAILURE() << "wrote " << path;
    } catch (const FileAccessError& error) {
      // FileAccessError is caught here because the rows fail at two different steps, creating and
      // moving, and one handler must take both.
      message = error.what();
    }
  }
  EXPECT_EQ(message, "Die Datei " + path + " kann nicht " + c.failing + " werden: " + c.reason);
  EXPECT_EQ(folder.Names(), before) << "no temporary file";
}

std::string ReadOnlyFolder(const TempFolder& f) {
  std::filesystem::create_directory(f.File("logbooks"));
  std::filesystem::permissions(
      f.File("logbooks"), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  return f.File("logbooks/a.log");
}

std::string FolderAtThePath(const TempFolder& f) {
  std::filesystem::create_directory(f.File("YARO.CFG"));
  return f.File("YARO.CFG");
}

std::string FileInPlaceOfTheFolder(const TempFolder& f) {
  // An ordinary file stands where the path needs a folder, so looking up "logbooks/a.log" fails at
  // its first part.
  testing::WriteText(f.File("logbooks"), "");
  return f.File("logbooks/a.log");
}

std::string LinkThatLoops(const TempFolder& f) {
  // The link names itself, so following it never arrives anywhere and the system gives up with its
  // error for too many links.
  std::filesystem::create_symlink(f.File("logbooks"), f.File("logbooks"));
  return f.File("logbooks/a.log");
}

// One byte more than a name may have: the short temporary name fits, the move fails.
std::string NameTooLong(const TempFolder& f) {
  // 252 letters and the 4 bytes of ".log" make 256, where common Linux file systems allow 255.
  return f.File(std::string(252, 'n') + ".log");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedWriteTest,
    ::testing::Values(
        RefusedWrite{"MissingFolder", [](const TempFolder& f) { return f.File("none/a.log"); },
                     ExistingFile::Keep, false, "angelegt",
                     "Die Datei oder der Ordner ist nicht vorhanden"},
        RefusedWrite{"ReadOnlyFolder", ReadOnlyFolder, ExistingFile::Replace, true, "angelegt",
                     "Der Zugriff ist nicht erlaubt"},
        RefusedWrite{"FileInPlaceOfTheFolder", FileInPlaceOfTheFolder, ExistingFile::Keep, false,
                     "angelegt", "Ein Teil des Pfads ist kein Ordner"},
        RefusedWrite{"LinkThatLoops", LinkThatLoops, ExistingFile::Keep, false, "angelegt",
                     "Der Pfad enthält zu viele symbolische Verknüpfungen"},
        RefusedWrite{"FolderAtThePathReplaced", FolderAtThePath, ExistingFile::Replace, false,
                     "abgelegt", "Der Pfad ist ein Ordner"},
        RefusedWrite{"NameTooLong", NameTooLong, ExistingFile::Keep, false, "abgelegt",
                     "Der Name oder der Pfad ist zu lang"},
        RefusedWrite{"NameTooLongReplacing", NameTooLong, ExistingFile::Replace, false, "abgelegt",
                     "Der Name oder der Pfad ist zu lang"}),
    [](const auto& info) { return std::string(info.param.name); });

struct NameLength {
  const char* name;
  // Counts the whole name with its ".log". It must be at least 4, since the test subtracts that
  // from an unsigned number, which would wrap around.
  std::size_t length;
  ExistingFile existing;
};

class LongNameTest : public ::testing::TestWithParam<NameLength> {};

// The longest names the file system allows leave no room for a temporary name built from them.
TEST_P(LongNameTest, IsWrittenLikeAnyOther) {
  TempFolder folder;
  // For 255 this gives 251 letters and ".log". A temporary name made by adding even one byte to it
  // would no longer fit.
  const std::string name = std::string(GetParam().length - 4, 'n') + ".log";
  WriteFileAtomically(folder.File(name), kBytes, GetParam().existing);
  EXPECT_EQ(ReadBytes(folder.File(name)), kBytes);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{name});
}

INSTANTIATE_TEST_SUITE_P(Lengths, LongNameTest,
                         ::testing::Values(NameLength{"Bytes245", 245, ExistingFile::Keep},
                                           NameLength{"Bytes250", 250, ExistingFile::Keep},
                                           NameLength{"Bytes255", 255, ExistingFile::Keep},
                                           NameLength{"Bytes255Replacing", 255,
                                                      ExistingFile::Replace}),
                         [](const auto& info) { return std::string(info.param.name); });

// Everything in the folder and below, links not followed, as paths from the folder on.
std::vector<std::string> AllBelow(const TempFolder& folder) {
  std::vector<std::string> names;
  for (const auto& item : std::filesystem::recursive_directory_iterator(folder.path())) {
    // lexically_relative works on the text of the path alone, so a link is listed under its own
    // name and not under that of the file it leads to.
    names.push_back(item.path().lexically_relative(folder.path()).string());
  }
  // The directory iterator promises no order, and the lists are compared element by element.
  std::sort(names.begin(), names.end());
  return names;
}

// A settings file kept elsewhere and linked into place, as a dotfiles folder does it.
struct LinkedFile {
  const char* name;
  void (*arrange)(const TempFolder& folder);  // config/YARO.CFG is the link
  const char* end;                            // where the link leads, from the folder on
};

class LinkedFileTest : public ::testing::TestWithParam<LinkedFile> {};

TEST_P(LinkedFileTest, StaysALinkAndTheFileItLeadsToIsReplaced) {
  TempFolder folder;
  std::filesystem::create_directory(folder.File("config"));
  std::filesystem::create_directory(folder.File("dotfiles"));
  GetParam().arrange(folder);
  const std::string link = folder.File("config/YARO.CFG");
  const std::filesystem::path linked = std::filesystem::read_symlink(link);
  std::vector<std::string> expected = AllBelow(folder);
  // The end must exist afterwards whether or not it did before. Where it is already listed, as
  // config/real.cfg is in the first row, it now stands twice and one copy is dropped. For a link
  // to nothing it is the one new name. Sorting comes first because unique removes only
  // neighbouring duplicates.
  expected.push_back(GetParam().end);
  std::sort(expected.begin(), expected.end());
  expected.erase(std::unique(expected.begin(), expected.end()), expected.end());

  WriteFileAtomically(link, kBytes, ExistingFile::Replace);
  ASSERT_TRUE(std::filesystem::is_symlink(link)) << "still a link";
  EXPECT_EQ(std::filesystem::read_symlink(link), linked) << "to the same place";
  // Read at the end of the link and not through it, so that bytes written to some other place
  // would be noticed.
  EXPECT_EQ(ReadBytes(folder.File(GetParam().end)), kBytes);
  EXPECT_EQ(AllBelow(folder), expected) << "no temporary file beside the link or the file";
}

INSTANTIATE_TEST_SUITE_P(
    Links, LinkedFileTest,
    ::testing::Values(LinkedFile{"InTheSameFolder",
                                 [](const TempFolder& f) {
                                   testing::WriteText(f.File("config/real.cfg"), "old");
                                   std::filesystem::create_symlink("real.cfg",
                                                                   f.File("config/YARO.CFG"));
                                 },
                                 "config/real.cfg"},
                      LinkedFile{"ToAnotherFolder",
                                 [](const TempFolder& f) {
                                   testing::WriteText(f.File("dotfiles/YARO.CFG"), "old");
                                   std::filesystem::create_symlink(f.File("dotfiles/YARO.CFG"),
                                                                   f.File("config/YARO.CFG"));
                                 },
                                 "dotfiles/YARO.CFG"},
                      LinkedFile{"RelativeUpwards",
                                 [](const TempFolder& f) {
                                   testing::WriteText(f.File("dotfiles/YARO.CFG"), "old");
                                   std::filesystem::create_symlink("../dotfiles/YARO.CFG",
                                                                   f.File("config/YARO.CFG"));
                                 },
                                 "dotfiles/YARO.CFG"},
                      LinkedFile{"ThroughTwoLinks",
                                 [](const TempFolder& f) {
                                   testing::WriteText(f.File("dotfiles/YARO.CFG"), "old");
                                   // This second link is relative to dotfiles, where it stands.
                                   // Code that resolved it from config, where the first link
                                   // stands, would come back to config/YARO.CFG and go round in
                                   // circles.
                                   std::filesystem::create_symlink("YARO.CFG",
                                                                   f.File("dotfiles/current"));
                                   std::filesystem::create_symlink("../dotfiles/current",
                                                                   f.File("config/YARO.CFG"));
                                 },
                                 "dotfiles/YARO.CFG"},
                      LinkedFile{"ToAFileNotYetThere",
                                 [](const TempFolder& f) {
                                   // No old file is written in this row: the link dangles, and the
                                   // write has to create the file at its end.
                                   std::filesystem::create_symlink("../dotfiles/YARO.CFG",
                                                                   f.File("config/YARO.CFG"));
                                 },
                                 "dotfiles/YARO.CFG"}),
    [](const auto& info) { return std::string(info.param.name); });

// A link whose end a file may not take the place of: refused, and the link and its end stay.
struct RefusedLink {
  const char* name;
  const char* end;  // what the link names
  const char* reason;
};

class RefusedLinkTest : public ::testing::TestWithParam<RefusedLink> {};

TEST_P(RefusedLinkTest, LeavesTheLinkAndItsEnd) {
  TempFolder folder;
  std::filesystem::create_directory(folder.File("folder"));
  const std::string link = folder.File("YARO.CFG");
  std::filesystem::create_symlink(GetParam().end, link);
  const std::vector<std::string> before = AllBelow(folder);
  std::string message;
  try {
    WriteFileAtomically(link, kBytes, ExistingFile::Replace);
    ADD_FAILURE() << "wrote " << link;
  } catch (const FileCreateError& error) {
    message = error.what();
  }
  // The message names the link, which is the path the caller gave, and leaves the end to the
  // reason.
  EXPECT_EQ(message, "Die Datei " + link + " kann nicht angelegt werden: " + GetParam().reason);
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(AllBelow(folder), before) << "no temporary file";
  // Run as root, a rename onto the link's end would put an ordinary file in place of the device
  // for the whole machine.
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/null")) << "the device untouched";
}

INSTANTIATE_TEST_SUITE_P(
    Links, RefusedLinkTest,
    ::testing::Values(
        RefusedLink{"ToADevice", "/dev/null",
                    "Das Ziel der Verknüpfung ist ein Gerät, keine gewöhnliche Datei"},
        RefusedLink{"ToAFolder", "folder",
                    "Das Ziel der Verknüpfung ist ein Ordner, keine gewöhnliche Datei"},
        RefusedLink{"ToItself", "YARO.CFG", "Der Pfad enthält zu viele symbolische Verknüpfungen"}),
    [](const auto& info) { return std::string(info.param.name); });

// Keeping a file never writes through a link: a link, even one to nothing, is a file there.
TEST(WriteFileAtomically, ALinkToNothingIsAFileThatIsKept) {
  TempFolder folder;
  std::filesystem::create_symlink("none.log", folder.File("a.log"));
  // A check that follows links would find nothing at a.log and go on. The listing afterwards also
  // shows that none.log was not created through the link.
  EXPECT_THROW(WriteFileAtomically(folder.File("a.log"), kBytes, ExistingFile::Keep),
               FileExistsError);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"a.log"});
}

// The temporary names are those the archive takes up after a crash: ".yaro-" and six letters or
// digits, digits among them too.
TEST(WriteFileAtomically, NamesItsTemporaryFileSoThatItIsKnownAgain) {
  TempFolder folder;
  std::vector<std::string> names;
  const FileWriteFunction write = [&](int descriptor, const std::uint8_t* bytes,
                                      std::size_t count) {
    // The temporary name exists only while the write is under way, so the folder is listed from
    // inside the write call. Finished files are collected too: the third round sees f0 and f1
    // beside its temporary file.
    for (const auto& item : std::filesystem::directory_iterator(folder.path())) {
      names.push_back(item.path().filename().string());
    }
    return ::write(descriptor, bytes, count);
  };
  for (int i = 0; i < 100; ++i) {
    WriteFileAtomically(folder.File("f" + std::to_string(i)), kBytes, ExistingFile::Keep, write);
  }
  const std::regex form(R"(\.yaro-[A-Za-z0-9]{6})");
  std::size_t temporary = 0;
  bool digits = false;
  for (const std::string& name : names) {
    if (name.starts_with("f")) {
      continue;
    }
    ++temporary;
    EXPECT_TRUE(std::regex_match(name, form)) << name;
    EXPECT_TRUE(IsTemporaryFileName(name)) << name;
    digits = digits || name.find_first_of("0123456789") != std::string::npos;
  }
  // One for each of the 100 files. This also counts on the five bytes going out in a single call,
  // since a second call would list the same temporary name again.
  EXPECT_EQ(temporary, 100u);
  // Were all 62 characters equally likely, 600 of them without a digit would come up less than
  // once in 10^45 runs, so a failure here is not bad luck.
  EXPECT_TRUE(digits) << "600 random characters without a digit";
  // Near misses: five characters, seven characters, a hyphen among the six, and no leading dot.
  for (const char* other : {".yaro-Ab3dE", ".yaro-Ab3dEfG", ".yaro-Ab3-Ef", "yaro-Ab3dEf"}) {
    EXPECT_FALSE(IsTemporaryFileName(other)) << other;
  }
}

TEST(FileExists, CountsFilesButNotFolders) {
  TempFolder folder;
  testing::WriteText(folder.File("f"), "");
  // An empty file counts as well: what matters is that it is there, not what it holds.
  EXPECT_TRUE(FileExists(folder.File("f")));
  EXPECT_FALSE(FileExists(folder.path().string()));
  EXPECT_FALSE(FileExists(folder.File("none")));
}

}  // namespace
}  // namespace yaro
