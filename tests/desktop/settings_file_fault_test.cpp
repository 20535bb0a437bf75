// Saving YARO.CFG onto a disk that fills up while the new file is written: the error names the
// file and the reason, and the old settings stay whole.
#include "desktop/settings_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/child_process.h"
#include "support/fault_injection.h"
#include "support/temp_folder.h"

namespace yaro {
namespace {

using testing::TempFolder;

constexpr const char* kOldSettings = "alt.log\r\nalt\r\n2\r\n";

struct DiskFull {
  const char* name;
  std::uint64_t room;  // bytes of the new file, 5030 in all, that fit
};

class SettingsDiskFullTest : public ::testing::TestWithParam<DiskFull> {};

TEST_P(SettingsDiskFullTest, KeepsTheOldFileWhole) {
  TempFolder folder;
  Settings state;
  state.settingsDir = folder.path().string() + "/";
  state.logFilePath = "/t/" + std::string(5000, 'n') + ".log";
  state.logbookProgramPath = "/usr/bin/logbuch";
  state.comPortNumber = 3;
  testing::WriteText(SettingsFilePath(state), kOldSettings);

  const std::string error =
      testing::WithFileSizeLimit(GetParam().room, [&] { WriteSettingsFile(state); });
  EXPECT_EQ(error, "Fehler beim Schreiben der Datei " + SettingsFilePath(state) +
                       ": Die Datei ist zu groß");
  EXPECT_EQ(testing::ReadText(SettingsFilePath(state)), kOldSettings);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"YARO.CFG"}) << "no temporary file";
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsDiskFullTest,
                         ::testing::Values(DiskFull{"NoRoomAtAll", 0},
                                           DiskFull{"InTheFirstLine", 100},
                                           DiskFull{"AllButTheLastByte", 5029}),
                         [](const auto& info) { return std::string(info.param.name); });

// The same limit with room enough: the limit itself does not fail a save.
TEST(SettingsDiskFull, WithRoomEnoughTheNewFileReplacesTheOld) {
  TempFolder folder;
  Settings state;
  state.settingsDir = folder.path().string() + "/";
  state.logFilePath = "/t/2026.log";
  state.logbookProgramPath = "";
  state.comPortNumber = 1;
  testing::WriteText(SettingsFilePath(state), kOldSettings);
  EXPECT_EQ(testing::WithFileSizeLimit(1000, [&] { WriteSettingsFile(state); }), "");
  EXPECT_EQ(testing::ReadText(SettingsFilePath(state)), "/t/2026.log\r\n\r\n1\r\n");
}

std::vector<std::string> NamesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& item : std::filesystem::directory_iterator(folder)) {
    names.push_back(item.path().filename().string());
  }
  return names;
}

// YARO.CFG kept in a dotfiles folder and linked into the configuration folder: a save writes
// the file there, and the link stays.
TEST(SettingsLink, ALinkedSettingsFileStaysALinkAndItsFileGetsTheNewSettings) {
  TempFolder folder;
  std::filesystem::create_directory(folder.File("config"));
  std::filesystem::create_directory(folder.File("dotfiles"));
  testing::WriteText(folder.File("dotfiles/YARO.CFG"), kOldSettings);
  Settings state;
  state.settingsDir = folder.File("config") + "/";
  state.logFilePath = "/t/2026.log";
  state.logbookProgramPath = "";
  state.comPortNumber = 1;
  std::filesystem::create_symlink("../dotfiles/YARO.CFG", SettingsFilePath(state));

  WriteSettingsFile(state);
  ASSERT_TRUE(std::filesystem::is_symlink(SettingsFilePath(state)));
  EXPECT_EQ(std::filesystem::read_symlink(SettingsFilePath(state)), "../dotfiles/YARO.CFG");
  EXPECT_EQ(testing::ReadText(folder.File("dotfiles/YARO.CFG")), "/t/2026.log\r\n\r\n1\r\n");
  EXPECT_EQ(testing::ReadText(SettingsFilePath(state)), "/t/2026.log\r\n\r\n1\r\n");
  EXPECT_EQ(NamesIn(folder.File("dotfiles")), std::vector<std::string>{"YARO.CFG"})
      << "no temporary file";
}

}  // namespace
}  // namespace yaro
