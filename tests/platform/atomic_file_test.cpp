/*
 * Checks WriteFileAtomically and FileExists on real files, each test in a TempFolder of its own. A
 * successful write is read back byte for byte, and the folder's list of names is compared too, so
 * a temporary file left behind fails the test. Refusals are told apart by exception type:
 * FileExistsError when a file is there to be kept, FileCreateError when nothing can be created at
 * the path.
 */
#include "platform/atomic_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/fault_injection.h"
#include "support/temp_folder.h"

namespace yaro {
namespace {

using testing::ReadBytes;
using testing::TempFolder;

// The 0 before the last byte would expose a writer that takes the content for a C string: it would
// stop after three of the five bytes.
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
  EXPECT_THROW(WriteFileAtomically(folder.File("a.log"), kBytes, ExistingFile::Keep),
               FileExistsError);
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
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
  const testing::PermissionOverrideGivenUp likeAnyUser;  // root would write there anyway
  TempFolder folder;
  // Without the write bit the folder can still be entered and listed; only making a new entry in
  // it fails.
  std::filesystem::permissions(
      folder.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  EXPECT_THROW(WriteFileAtomically(folder.File("a.log"), kBytes, ExistingFile::Keep),
               FileCreateError);
}

TEST(WriteFileAtomically, AFolderAtThePathIsACreateError) {
  TempFolder folder;
  std::filesystem::create_directory(folder.File("a.log"));
  // The name is taken, yet Keep must not answer FileExistsError here: that error is for files, and
  // FileExists doesn't count folders either.
  EXPECT_THROW(WriteFileAtomically(folder.File("a.log"), kBytes, ExistingFile::Keep),
               FileCreateError);
  EXPECT_TRUE(std::filesystem::is_directory(folder.File("a.log")));
}

struct NameLength {
  const char* name;
  // Length of the whole name in bytes, ".log" included.
  std::size_t length;
  ExistingFile existing;
};

class LongNameTest : public ::testing::TestWithParam<NameLength> {};

// The longest names the file system allows leave no room for a temporary name built from them.
TEST_P(LongNameTest, IsWrittenLikeAnyOther) {
  TempFolder folder;
  // The four bytes of ".log" come off the filler, so 245 gives 241 times 'n' and the suffix.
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

TEST(FileExists, CountsFilesButNotFolders) {
  TempFolder folder;
  // An empty file must count as well, so size can't be the measure of existence.
  testing::WriteText(folder.File("f"), "");
  EXPECT_TRUE(FileExists(folder.File("f")));
  EXPECT_FALSE(FileExists(folder.path().string()));
  EXPECT_FALSE(FileExists(folder.File("none")));
}

}  // namespace
}  // namespace yaro
