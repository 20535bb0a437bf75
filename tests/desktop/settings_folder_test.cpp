// Where YARO.CFG lies, from the installation's mark, the program folder's writability,
// XDG_CONFIG_HOME and HOME.
#include "desktop/settings_folder.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include "files/user_config_folder.h"
#include "support/scoped_variable.h"

namespace yaro {
namespace {

struct FolderCase {
  const char* name;
  bool installed;
  bool programFolderWritable;
  const char* xdgConfigHome;  // "" also stands for unset
  const char* home;
  const char* folder;
};

class SettingsFolderTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(SettingsFolderTest, IsTheConfigurationFolderWhenInstalledOrBesideAWritableProgram) {
  const FolderCase& c = GetParam();
  EXPECT_EQ(SettingsFolder("/opt/yaro/", c.installed, c.programFolderWritable,
                           UserConfigFolder(c.xdgConfigHome, c.home)),
            c.folder);
}

INSTANTIATE_TEST_SUITE_P(
    Environments, SettingsFolderTest,
    ::testing::Values(
        FolderCase{"InstalledInAWritableFolder", true, true, "/x/cfg", "/users/anna",
                   "/x/cfg/yaro/"},
        FolderCase{"InstalledInAWritableFolderWithoutXdgConfigHome", true, true, "", "/users/anna",
                   "/users/anna/.config/yaro/"},
        FolderCase{"InstalledInAReadOnlyFolder", true, false, "/x/cfg", "/users/anna",
                   "/x/cfg/yaro/"},
        FolderCase{"WritableProgramFolder", false, true, "/x/cfg", "/users/anna", "/opt/yaro/"},
        FolderCase{"WritableProgramFolderWithoutHome", false, true, "", "", "/opt/yaro/"},
        FolderCase{"XdgConfigHome", false, false, "/x/cfg", "/users/anna", "/x/cfg/yaro/"},
        FolderCase{"XdgConfigHomeWithASlashAtTheEnd", false, false, "/x/cfg/", "/users/anna",
                   "/x/cfg/yaro/"},
        FolderCase{"XdgConfigHomeWithoutHome", false, false, "/x/cfg", "", "/x/cfg/yaro/"},
        FolderCase{"HomeWhenXdgConfigHomeIsEmpty", false, false, "", "/users/anna",
                   "/users/anna/.config/yaro/"},
        FolderCase{"HomeWhenXdgConfigHomeIsRelative", false, false, "cfg", "/users/anna",
                   "/users/anna/.config/yaro/"},
        FolderCase{"HomeWhenXdgConfigHomeIsDotRelative", false, false, "./cfg", "/users/anna",
                   "/users/anna/.config/yaro/"},
        FolderCase{"HomeWithASlashAtTheEnd", false, false, "", "/users/anna/",
                   "/users/anna/.config/yaro/"},
        FolderCase{"HomeIsTheRoot", false, false, "", "/", "/.config/yaro/"},
        FolderCase{"NeitherGivesAFolder", false, false, "", "", "/opt/yaro/"},
        FolderCase{"HomeRelative", false, false, "cfg", "home/d", "/opt/yaro/"}),
    [](const auto& info) { return std::string(info.param.name); });

// Without HOME, as in a program started with a cleared environment, the user database names the
// home folder, so that an installed program still has a configuration folder.
TEST(UserConfigFolderTest, WithoutHomeIsInTheUserDatabasesHomeFolder) {
  const passwd* user = ::getpwuid(::getuid());
  ASSERT_NE(user, nullptr);
  const testing::ScopedVariable noXdgConfigHome("XDG_CONFIG_HOME", "");
  const testing::ScopedVariable noHome("HOME", "");
  EXPECT_EQ(UserConfigFolder(), std::filesystem::path(user->pw_dir) / ".config" / "yaro");
}

// The installation's mark lies in the installed tree's data folder, beside the bin folder.
TEST(InstallationMarkTest, LiesInTheDataFolderBesideTheProgramsFolder) {
  EXPECT_EQ(InstallationMark("/usr/bin/"), "/usr/share/yaro/installed");
}

}  // namespace
}  // namespace yaro
