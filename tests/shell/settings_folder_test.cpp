// Where YARO.CFG lies, from the program folder's writability, XDG_CONFIG_HOME and HOME.
#include "shell/settings_folder.h"

#include <gtest/gtest.h>

#include "platform/user_config_folder.h"

namespace yaro {
namespace {

// Feeds pairs of environment values to UserConfigFolder and passes its result, with the
// writability flag, to SettingsFolder, whose answer must match the expected folder exactly. The
// values come from the table as plain arguments, so the test sets no environment variable. One
// test body serves every row, and a new situation needs only a new row.
struct FolderCase {
  // Becomes the end of the test's name through the lambda below, so it must be unique and hold
  // only letters, digits or underscores.
  const char* name;
  bool programFolderWritable;
  const char* xdgConfigHome;  // "" also stands for unset
  const char* home;
  const char* folder;
};

class SettingsFolderTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(SettingsFolderTest, IsBesideAWritableProgramOtherwiseTheUsersConfigurationFolder) {
  const FolderCase& c = GetParam();
  EXPECT_EQ(SettingsFolder("/opt/yaro/", c.programFolderWritable,
                           UserConfigFolder(c.xdgConfigHome, c.home)),
            c.folder);
}

// A relative XDG_CONFIG_HOME counts as unset: "cfg" with home "/users/anna" gives
// "/users/anna/.config/yaro/". When home is relative too, as in the last row, the answer falls
// back to "/opt/yaro/" although that folder is not writable.
INSTANTIATE_TEST_SUITE_P(
    Environments, SettingsFolderTest,
    ::testing::Values(FolderCase{"WritableProgramFolder", true, "/x/cfg", "/users/anna",
                                 "/opt/yaro/"},
                      FolderCase{"WritableProgramFolderWithoutHome", true, "", "", "/opt/yaro/"},
                      FolderCase{"XdgConfigHome", false, "/x/cfg", "/users/anna", "/x/cfg/yaro/"},
                      FolderCase{"XdgConfigHomeWithASlashAtTheEnd", false, "/x/cfg/", "/users/anna",
                                 "/x/cfg/yaro/"},
                      FolderCase{"XdgConfigHomeWithoutHome", false, "/x/cfg", "", "/x/cfg/yaro/"},
                      FolderCase{"HomeWhenXdgConfigHomeIsEmpty", false, "", "/users/anna",
                                 "/users/anna/.config/yaro/"},
                      FolderCase{"HomeWhenXdgConfigHomeIsRelative", false, "cfg", "/users/anna",
                                 "/users/anna/.config/yaro/"},
                      FolderCase{"HomeWhenXdgConfigHomeIsDotRelative", false, "./cfg",
                                 "/users/anna", "/users/anna/.config/yaro/"},
                      FolderCase{"HomeWithASlashAtTheEnd", false, "", "/users/anna/",
                                 "/users/anna/.config/yaro/"},
                      FolderCase{"HomeIsTheRoot", false, "", "/", "/.config/yaro/"},
                      FolderCase{"NeitherGivesAFolder", false, "", "", "/opt/yaro/"},
                      FolderCase{"HomeRelative", false, "cfg", "home/d", "/opt/yaro/"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace yaro
