// YARO-NEU.CFG, which keeps "Nur neue Tauchgänge speichern" apart from YARO.CFG: off unless the
// file says "1", and a save that fails is told while the entry holds for this run.
#include <QMessageBox>
#include <filesystem>
#include <functional>

#include "program_fixture.h"
#include "shell/only_new_choice_file.h"

namespace yaro {
namespace {

using testing::WriteText;

// What lies at the path of the choice file, and whether the choice must then be on. arrange gets
// that path and puts a file, a folder or nothing there.
struct ChoiceCase {
  const char* name;
  std::function<void(const std::string& path)> arrange;
  bool on;
};

class ReadOnlyNewChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(ReadOnlyNewChoiceTest, IsOnOnlyForALineOfOne) {
  testing::TempFolder folder;
  yaro::Settings state;
  // Ends with a slash, because the file's name is appended to it directly.
  state.settingsDir = folder.path().string() + "/";
  GetParam().arrange(OnlyNewChoiceFilePath(state));
  EXPECT_EQ(ReadOnlyNewChoice(state), GetParam().on);
}

// The line has to be exactly "1": "10" and " 1" are off, so neither the first character nor a
// trimmed text decides. The line end may be CR LF, LF or missing. A folder at the path reads as
// off, like a missing file.
INSTANTIATE_TEST_SUITE_P(
    Files, ReadOnlyNewChoiceTest,
    ::testing::Values(
        ChoiceCase{"Missing", [](const std::string&) {}, false},
        ChoiceCase{"OneAsWritten", [](const std::string& p) { WriteText(p, "1\r\n"); }, true},
        ChoiceCase{"OneWithALineFeed", [](const std::string& p) { WriteText(p, "1\n"); }, true},
        ChoiceCase{"OneWithoutLineEnd", [](const std::string& p) { WriteText(p, "1"); }, true},
        ChoiceCase{"ZeroAsWritten", [](const std::string& p) { WriteText(p, "0\r\n"); }, false},
        ChoiceCase{"Empty", [](const std::string& p) { WriteText(p, ""); }, false},
        ChoiceCase{"Ten", [](const std::string& p) { WriteText(p, "10\r\n"); }, false},
        ChoiceCase{"OneAfterABlank", [](const std::string& p) { WriteText(p, " 1\r\n"); }, false},
        ChoiceCase{"AFolder", [](const std::string& p) { std::filesystem::create_directory(p); },
                   false}),
    [](const auto& info) { return std::string(info.param.name); });

// The folder "config" does not exist beforehand, so the write has to make it.
TEST(WriteOnlyNewChoice, WritesTheChoiceAsALineAndMakesTheFolder) {
  testing::TempFolder folder;
  yaro::Settings state;
  state.settingsDir = folder.File("config") + "/";
  state.onlyNewDives = true;
  WriteOnlyNewChoice(state);
  EXPECT_EQ(testing::ReadText(folder.File("config/YARO-NEU.CFG")), "1\r\n");
  // Reads the file back, so that the written form is also one that the reader takes as on.
  EXPECT_TRUE(ReadOnlyNewChoice(state));
}

class OnlyNewChoiceTest : public testing::ProgramTest {};

TEST_F(OnlyNewChoiceTest, AFailedSaveIsShownAndTheEntryHoldsForThisRun) {
  WriteSettings("a.log\r\nprog\r\n0\r\n");
  const std::string path = folder_.File("YARO-NEU.CFG");
  // The start must read this as off without a message, since the single message counted below
  // belongs to the failed save.
  std::filesystem::create_directory(path);  // refuses the file, even to root
  Start();
  script_.AnswerMessage();
  // Turns the entry from off to on, which saves the choice at once.
  MenuItem("onlyNewAction").trigger();
  ASSERT_EQ(script_.messages.size(), 1u);
  EXPECT_EQ(script_.messages[0].icon, QMessageBox::Critical);
  EXPECT_EQ(script_.messages[0].text.toStdString(),
            "Die Datei " + path + " kann nicht abgelegt werden: Der Pfad ist ein Ordner.");
  // The failed save does not take the choice back; it is merely absent from the disk.
  EXPECT_TRUE(State().onlyNewDives);
  EXPECT_TRUE(Main().isVisible());
}

}  // namespace
}  // namespace yaro
