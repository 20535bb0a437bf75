// The configuration folder made at the first save: new folders for the user alone, existing ones
// left as they are, and a clear error when something else is in the way.
#include "files/private_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "files/file_errors.h"
#include "support/temp_folder.h"

namespace yaro {
namespace {

namespace fs = std::filesystem;

constexpr fs::perms kShared = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec;

struct FolderCase {
  const char* name;
  const char* existing;  // a folder made beforehand, 0755, empty for none
  const char* file;      // a file made beforehand, empty for none
  std::vector<std::pair<const char*, fs::perms>> modes;  // afterwards
  const char* failed;  // the folder named by the error, empty when the folder is made
  const char* reason;
};

class CreatePrivateFolderTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(CreatePrivateFolderTest, MakesWhatIsMissingForTheUserAlone) {
  const FolderCase& c = GetParam();
  testing::TempFolder root;
  const fs::path target = root.path() / "config" / "yaro";
  if (*c.existing != '\0') {
    fs::create_directories(root.path() / c.existing);
    fs::permissions(root.path() / c.existing, kShared);
  }
  if (*c.file != '\0') {
    testing::WriteText(root.File(c.file), "x");
  }
  if (*c.failed == '\0') {
    CreatePrivateFolder(target);
    EXPECT_TRUE(fs::is_directory(target));
  } else {
    try {
      CreatePrivateFolder(target);
      ADD_FAILURE() << "made " << target;
    } catch (const FileCreateError& error) {
      EXPECT_EQ(std::string(error.what()),
                "Der Ordner " + root.File(c.failed) + " kann nicht angelegt werden: " + c.reason);
    }
  }
  for (const auto& [name, mode] : c.modes) {
    EXPECT_EQ(fs::status(root.path() / name).permissions(), mode) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Folders, CreatePrivateFolderTest,
    ::testing::Values(
        FolderCase{"NewWithItsParent",
                   "",
                   "",
                   {{"config", fs::perms::owner_all}, {"config/yaro", fs::perms::owner_all}},
                   "",
                   ""},
        FolderCase{"AnExistingParentKeepsItsMode",
                   "config",
                   "",
                   {{"config", kShared}, {"config/yaro", fs::perms::owner_all}},
                   "",
                   ""},
        FolderCase{
            "AnExistingFolderKeepsItsMode", "config/yaro", "", {{"config/yaro", kShared}}, "", ""},
        FolderCase{"AFileInThePlaceOfTheParent",
                   "",
                   "config",
                   {},
                   "config",
                   "Die Datei oder der Ordner ist bereits vorhanden"},
        FolderCase{"AFileInThePlaceOfTheFolder",
                   "config",
                   "config/yaro",
                   {},
                   "config/yaro",
                   "Die Datei oder der Ordner ist bereits vorhanden"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace yaro
