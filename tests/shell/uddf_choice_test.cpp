// "Zusätzlich als UDDF speichern" in the options menu, and YARO-UDDF.CFG that remembers it apart
// from YARO.CFG.
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <filesystem>

#include "program_fixture.h"
#include "shell/uddf_choice_file.h"

namespace yaro {
namespace {

using testing::ProgramTest;
using testing::ReadText;
using testing::WriteText;

// Checks the UDDF choice at two levels. The tests on this fixture start the whole program, trigger
// the menu entry and compare three things: its check mark, uddfExport in the state and the bytes
// of the choice file. The later tests call UddfChoiceFilePath, ReadUddfChoice and WriteUddfChoice
// directly on a Settings object whose folders they set themselves, inside a temporary folder
// wherever files are touched.
class UddfChoiceTest : public ProgramTest {
 protected:
  // Looked up anew on each call, so a test that starts the program again does not hold on to an
  // entry of the earlier run.
  QAction& UddfItem() { return MenuItem("uddfAction"); }
  std::string ChoicePath() const { return folder_.File("YARO-UDDF.CFG"); }
};

TEST_F(UddfChoiceTest, IsACheckableEntryOfTheOptionsMenuAfterThePaths) {
  WriteSettings("a.log\r\nprog\r\n0\r\n");
  Start();
  auto& options = Control<QMenu>(Main(), "optionsMenu");
  QStringList texts;
  for (const QAction* action : options.actions()) {
    // A separator is entered as "-", so its place in the menu is compared as well.
    texts.push_back(action->isSeparator() ? "-" : action->text());
  }
  // The whole list is compared in order, and the texts include the "&" of their keyboard
  // mnemonics: a moved entry or a changed mnemonic fails here too.
  EXPECT_EQ(texts,
            (QStringList{"Pfad zur .log &Datei", "Pfad zum &Programm",
                         "Zusätzlich als &UDDF speichern", "Übertragungen &archivieren",
                         "Nur &neue Tauchgänge speichern", "Archivierte Übertragung ö&ffnen…",
                         "&Tauchbuch…", "-", "&Beenden"}));
  EXPECT_TRUE(UddfItem().isCheckable());
  EXPECT_FALSE(UddfItem().isChecked()) << "off without YARO-UDDF.CFG";
  EXPECT_FALSE(State().uddfExport);
  EXPECT_FALSE(std::filesystem::exists(ChoicePath())) << "nothing written by the start";
}

// Three starts on the same folder: the first switches the choice on and ends through the menu, the
// second finds it on, switches it off and ends by closing the window, the third finds it off.
TEST_F(UddfChoiceTest, IsRememberedInItsOwnFileAcrossARestart) {
  WriteSettings("a.log\r\nprog\r\n0\r\n");
  Start();
  UddfItem().trigger();
  EXPECT_TRUE(UddfItem().isChecked());
  EXPECT_TRUE(State().uddfExport);
  // Read before the program ends, so a save made only on exit would fail here.
  EXPECT_EQ(ReadText(ChoicePath()), "1\r\n") << "saved when chosen";
  MenuItem("exitAction").trigger();
  EXPECT_EQ(Settings(), "a.log\r\nprog\r\n0\r\n") << "YARO.CFG keeps its three lines";

  Start();
  EXPECT_TRUE(UddfItem().isChecked());
  EXPECT_TRUE(State().uddfExport);
  UddfItem().trigger();
  EXPECT_FALSE(State().uddfExport);
  EXPECT_EQ(ReadText(ChoicePath()), "0\r\n");
  Main().close();
  EXPECT_EQ(Settings(), "a.log\r\nprog\r\n0\r\n");

  Start();
  EXPECT_FALSE(UddfItem().isChecked());
  std::vector<std::string> names = folder_.Names();
  // Sorted, so that the comparison does not depend on the order in which the names are listed.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"YARO-UDDF.CFG", "YARO.CFG"})) << "no temporary file";
}

TEST_F(UddfChoiceTest, IsReadAtAFirstStartToo) {
  WriteText(ChoicePath(), "1\r\n");
  // No settings are written here, so the start brings up the disclaimer; its answer must be in
  // place before Start.
  OnDisclaimer([](InformationDialog& disclaimer) { disclaimer.accept(); });
  Start();
  EXPECT_TRUE(script_.Done());
  EXPECT_TRUE(UddfItem().isChecked());
}

TEST_F(UddfChoiceTest, AFailedSaveIsShownAndTheEntryHoldsForThisRun) {
  WriteSettings("a.log\r\nprog\r\n0\r\n");
  std::filesystem::create_directory(ChoicePath());  // refuses the file, even to root
  Start();
  // The answer must be set before the trigger, since the message comes up while the entry is being
  // handled.
  script_.AnswerMessage();
  UddfItem().trigger();
  // Ends the test here if no message came, as the next lines index the first one.
  ASSERT_EQ(script_.messages.size(), 1u);
  EXPECT_EQ(script_.messages[0].icon, QMessageBox::Critical);
  EXPECT_EQ(script_.messages[0].text.toStdString(),
            "Die Datei " + ChoicePath() + " kann nicht abgelegt werden: Der Pfad ist ein Ordner.");
  // The failed save does not take the choice back: it stays on in memory, the window stays open
  // and the folder in the file's place is left alone.
  EXPECT_TRUE(State().uddfExport);
  EXPECT_TRUE(Main().isVisible());
  EXPECT_TRUE(std::filesystem::is_directory(ChoicePath()));
}

// What YARO-UDDF.CFG may hold, or what may be in its place.
struct ChoiceCase {
  const char* name;
  // Gets the full path of the choice file and puts there whatever the case needs, or nothing.
  std::function<void(const std::string& path)> arrange;
  bool on;
};

class ReadUddfChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(ReadUddfChoiceTest, IsOnOnlyForALineOfOne) {
  testing::TempFolder folder;
  yaro::Settings state;
  // The slash at the end is needed, as the file name follows the folder directly.
  state.exeDir = folder.path().string() + "/";
  state.settingsDir = state.exeDir;
  GetParam().arrange(UddfChoiceFilePath(state));
  EXPECT_EQ(ReadUddfChoice(state), GetParam().on);
}

void Text(const std::string& path, const std::string& text) {
  WriteText(path, text);
}

// Only the first line counts, and it must be exactly "1": "1\r\nx\r\n" is on, while "10" and " 1"
// are off. A folder or a device reads as off instead of failing. /dev/zero never ends and never
// yields a line end, so a reader that waited for either would hang on that case.
INSTANTIATE_TEST_SUITE_P(
    Files, ReadUddfChoiceTest,
    ::testing::Values(
        ChoiceCase{"Missing", [](const std::string&) {}, false},
        ChoiceCase{"OneAsWritten", [](const std::string& p) { Text(p, "1\r\n"); }, true},
        ChoiceCase{"OneWithALineFeed", [](const std::string& p) { Text(p, "1\n"); }, true},
        ChoiceCase{"OneWithoutLineEnd", [](const std::string& p) { Text(p, "1"); }, true},
        ChoiceCase{"OneAndMoreLines", [](const std::string& p) { Text(p, "1\r\nx\r\n"); }, true},
        ChoiceCase{"ZeroAsWritten", [](const std::string& p) { Text(p, "0\r\n"); }, false},
        ChoiceCase{"Empty", [](const std::string& p) { Text(p, ""); }, false},
        ChoiceCase{"Ten", [](const std::string& p) { Text(p, "10\r\n"); }, false},
        ChoiceCase{"OneAfterABlank", [](const std::string& p) { Text(p, " 1\r\n"); }, false},
        ChoiceCase{"Yes", [](const std::string& p) { Text(p, "ja\r\n"); }, false},
        ChoiceCase{"AFolder", [](const std::string& p) { std::filesystem::create_directory(p); },
                   false},
        ChoiceCase{"ALinkToADeviceWithoutEnd",
                   [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); },
                   false}),
    [](const auto& info) { return std::string(info.param.name); });

// YARO-UDDF.CFG linked from a dotfiles folder, as YARO.CFG may be: saved there, the link stays.
TEST(WriteUddfChoice, ALinkedChoiceFileStaysALinkAndItsFileGetsTheChoice) {
  testing::TempFolder folder;
  std::filesystem::create_directory(folder.File("config"));
  std::filesystem::create_directory(folder.File("dotfiles"));
  WriteText(folder.File("dotfiles/YARO-UDDF.CFG"), "0\r\n");
  yaro::Settings state;
  state.settingsDir = folder.File("config") + "/";
  // The opposite of the "0" already in the file, so the "1" found afterwards can only come from
  // this write.
  state.uddfExport = true;
  std::filesystem::create_symlink(folder.File("dotfiles/YARO-UDDF.CFG"), UddfChoiceFilePath(state));

  WriteUddfChoice(state);
  // is_symlink looks at the link itself, so a save that replaced it with a regular file fails
  // here, even if the content were right.
  ASSERT_TRUE(std::filesystem::is_symlink(UddfChoiceFilePath(state)));
  EXPECT_EQ(ReadText(folder.File("dotfiles/YARO-UDDF.CFG")), "1\r\n");
  EXPECT_TRUE(ReadUddfChoice(state));
  // Lists the folder of the link's target, where the save must leave nothing beside the file
  // itself.
  std::vector<std::string> names;
  for (const auto& item : std::filesystem::directory_iterator(folder.File("dotfiles"))) {
    names.push_back(item.path().filename().string());
  }
  EXPECT_EQ(names, std::vector<std::string>{"YARO-UDDF.CFG"}) << "no temporary file";
}

TEST(UddfChoiceFilePath, IsBesideTheSettingsFile) {
  yaro::Settings state;
  state.exeDir = "/opt/yaro/";
  state.settingsDir = state.exeDir;
  EXPECT_EQ(UddfChoiceFilePath(state), "/opt/yaro/YARO-UDDF.CFG");
}

}  // namespace
}  // namespace yaro
