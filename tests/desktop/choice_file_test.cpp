// The desktop's three yes/no choices, each in a file of its own beside YARO.CFG: YARO-UDDF.CFG
// and YARO-NEU.CFG are off unless the file says "1", YARO-ARCHIV.CFG is on unless it says "0";
// a save that fails is told while the entry holds for this run.
#include <QMessageBox>
#include <filesystem>
#include <functional>
#include <tuple>

#include "desktop/choice_file.h"
#include "program_fixture.h"

namespace yaro {
namespace {

using testing::ReadText;
using testing::WriteText;

// One row for each choice: the object under test together with what the tests expect of it. The
// file name is spelled out here so that a wrong name in the program is noticed and not simply
// repeated.
struct ChoiceUnderTest {
  const char* name;
  ChoiceFile choice;
  const char* fileName;
  // What reading gives when there is no file. The expected values in the tests are derived from
  // it, so a choice that is on by default needs no test of its own.
  bool whenMissing;
  const char* menuItem;
  // A pointer to the member, so that one test body can look at a different setting for each
  // choice.
  bool yaro::Settings::*setting;
};

// The digit that turns the choice from what a missing file means, and the one that keeps it.
char Other(const ChoiceUnderTest& tested) {
  // For the archive, on when its file is missing, this is 0; for the two choices that are off, it
  // is 1.
  return tested.whenMissing ? '0' : '1';
}
char Same(const ChoiceUnderTest& tested) {
  return tested.whenMissing ? '1' : '0';
}

// Shared by the suites below, so a fourth choice needs only one more row here to run through all
// of them. It is auto because googletest leaves the type of its generators unspecified.
const auto kChoices =
    ::testing::Values(ChoiceUnderTest{"Uddf", kUddfChoice, "YARO-UDDF.CFG", false, "uddfAction",
                                      &yaro::Settings::uddfExport},
                      ChoiceUnderTest{"Archive", kArchiveChoice, "YARO-ARCHIV.CFG", true,
                                      "archiveAction", &yaro::Settings::archiveTransfers},
                      ChoiceUnderTest{"OnlyNew", kOnlyNewChoice, "YARO-NEU.CFG", false,
                                      "onlyNewAction", &yaro::Settings::onlyNewDives});

// What a choice file may hold, or what may be in its place.
struct ContentCase {
  const char* name;
  // Gets both digits, because which of them turns a choice depends on the choice: the same case
  // writes 0 for the archive and 1 for the UDDF export. It has to put everything in place itself,
  // as the test only creates the empty folder.
  std::function<void(const std::string& path, char other, char same)> arrange;
  // True if the content must give the opposite of what a missing file means.
  bool turns;
};

// The string parameter lets the cases pass single characters in braces, which become exactly those
// bytes of the file.
void Text(const std::string& path, const std::string& text) {
  WriteText(path, text);
}

// Together the cases fix one rule: the first line must be the other digit and nothing else, ended
// by CR LF, by LF or by the end of the file. Everything else, from an empty file to a folder,
// reads like a missing file and must not stop the program.
const auto kContents = ::testing::Values(ContentCase{"Missing",
                                                     [](const std::string&, char, char) {}, false},
                                         ContentCase{"OtherAsWritten",
                                                     [](const std::string& p, char other, char) {
                                                       Text(p, {other, '\r', '\n'});
                                                     },
                                                     true},
                                         ContentCase{"OtherWithALineFeed",
                                                     [](const std::string& p, char other, char) {
                                                       Text(p, {other, '\n'});
                                                     },
                                                     true},
                                         ContentCase{"OtherWithoutLineEnd",
                                                     [](const std::string& p, char other, char) {
                                                       Text(p, {other});
                                                     },
                                                     true},
                                         ContentCase{"OtherAndMoreLines",
                                                     [](const std::string& p, char other, char) {
                                                       // The braces make a string of the digit first; a
                                                       // bare char plus a literal would move the literal's
                                                       // pointer instead of joining texts. The lines after
                                                       // the first must not matter.
                                                       Text(p, std::string{other} + "\r\nx\r\n");
                                                     },
                                                     true},
                                         ContentCase{"SameAsWritten",
                                                     [](const std::string& p, char, char same) {
                                                       Text(p, {same, '\r', '\n'});
                                                     },
                                                     false},
                                         ContentCase{
                                             "Empty",
                                             [](const std::string& p, char, char) { Text(p, ""); },
                                             false},
                                         ContentCase{
                                             "OtherThenSame",
                                             [](const std::string& p, char other, char same) {
                                               // Reads 01 for the archive and 10 for the others. A
                                               // reader that looked only at the first character
                                               // would wrongly turn the choice.
                                               Text(p, {other, same, '\r', '\n'});
                                             },
                                             false},
                                         ContentCase{"OtherTwice",
                                                     [](const std::string& p, char other, char) {
                                                       // Reads 00 or 11. A reader that turned the text into
                                                       // a number would take 00 for 0 and switch the
                                                       // archive off.
                                                       Text(p, {other, other, '\r', '\n'});
                                                     },
                                                     false},
                                         ContentCase{"OtherAfterABlank",
                                                     [](const std::string& p, char other, char) {
                                                       // Blanks are not skipped: a digit that does not
                                                       // start the line does not count.
                                                       Text(p, {' ', other, '\r', '\n'});
                                                     },
                                                     false},
                                         ContentCase{"Yes",
                                                     [](const std::string& p, char,
                                                        char) { Text(p, "ja\r\n"); },
                                                     false},
                                         ContentCase{"AFolder",
                                                     [](const std::string& p, char, char) {
                                                       // On Linux a folder can be opened for reading and
                                                       // fails only when it is read, so a successful open
                                                       // is not enough to go by.
                                                       std::filesystem::create_directory(p);
                                                     },
                                                     false},
                                         ContentCase{"ALinkToADeviceWithoutEnd",
                                                     [](const std::string& p, char, char) {
                                                       // The device delivers zero bytes without end and
                                                       // never a line feed, so a reader that fetched the
                                                       // whole file or a whole line would not return. The
                                                       // read has to stop after a limited number of bytes.
                                                       std::filesystem::create_symlink("/dev/zero",
                                                                                       p);
                                                     },
                                                     false});

class ReadChoiceTest : public ::testing::TestWithParam<std::tuple<ChoiceUnderTest, ContentCase>> {};

TEST_P(ReadChoiceTest, TurnsOnlyForALineOfTheOtherValue) {
  const auto& [tested, content] = GetParam();
  testing::TempFolder folder;
  yaro::Settings state;
  // Both folders end in a slash, because the choice's file name is appended to them as it is.
  state.exeDir = folder.path().string() + "/";
  state.settingsDir = state.exeDir;
  // The path comes from the program itself, so the content lies exactly where the reader will look
  // for it.
  content.arrange(ChoiceFilePath(state, tested.choice), Other(tested), Same(tested));
  // With OtherAsWritten the archive's file holds a 0 and the result must be false; with OtherTwice
  // it holds 00 and the result stays true.
  EXPECT_EQ(ReadChoice(state, tested.choice),
            content.turns ? !tested.whenMissing : tested.whenMissing);
}

INSTANTIATE_TEST_SUITE_P(Files, ReadChoiceTest, ::testing::Combine(kChoices, kContents),
                         [](const auto& info) {
                           // Joins both names, as in Archive_OtherTwice, so that a failure names
                           // the choice and the content.
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  std::get<1>(info.param).name;
                         });

class WriteChoiceTest : public ::testing::TestWithParam<std::tuple<ChoiceUnderTest, bool>> {};

TEST_P(WriteChoiceTest, WritesTheChoiceAsALineAndMakesTheFolder) {
  const auto& [tested, on] = GetParam();
  testing::TempFolder folder;
  yaro::Settings state;
  // The config folder is deliberately not created here; the save has to make it.
  state.settingsDir = folder.File("config") + "/";
  WriteChoice(state, tested.choice, on);
  // The path is put together from the expected name and not asked of ChoiceFilePath, which could
  // be wrong in the same way for both sides.
  EXPECT_EQ(ReadText(folder.File(std::string("config/") + tested.fileName)),
            on ? "1\r\n" : "0\r\n");
  // Reads back with the program's own reader, so the two must agree. Both values are written, also
  // the one that a missing file would give.
  EXPECT_EQ(ReadChoice(state, tested.choice), on);
}

INSTANTIATE_TEST_SUITE_P(Files, WriteChoiceTest, ::testing::Combine(kChoices, ::testing::Bool()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "_On" : "_Off");
                         });

std::string ChoiceName(const ::testing::TestParamInfo<ChoiceUnderTest>& info) {
  return info.param.name;
}

class ChoiceFileTest : public ::testing::TestWithParam<ChoiceUnderTest> {};

TEST_P(ChoiceFileTest, IsBesideTheSettingsFile) {
  yaro::Settings state;
  state.exeDir = "/opt/yaro/";
  state.settingsDir = state.exeDir;
  EXPECT_EQ(ChoiceFilePath(state, GetParam().choice),
            std::string("/opt/yaro/") + GetParam().fileName);
}

// A choice file linked from a dotfiles folder, as YARO.CFG may be: saved there, the link stays.
TEST_P(ChoiceFileTest, ALinkedChoiceFileStaysALinkAndItsFileGetsTheChoice) {
  const ChoiceUnderTest& tested = GetParam();
  testing::TempFolder folder;
  std::filesystem::create_directory(folder.File("config"));
  std::filesystem::create_directory(folder.File("dotfiles"));
  const std::string target = folder.File(std::string("dotfiles/") + tested.fileName);
  // Starts with the digit that keeps the default, so that the changed digit below proves the save
  // went through to this file.
  WriteText(target, {Same(tested), '\r', '\n'});
  yaro::Settings state;
  state.settingsDir = folder.File("config") + "/";
  std::filesystem::create_symlink(target, ChoiceFilePath(state, tested.choice));

  WriteChoice(state, tested.choice, !tested.whenMissing);
  // A save that renamed a new file over the path would replace the link with a plain file and
  // leave the dotfiles copy old.
  ASSERT_TRUE(std::filesystem::is_symlink(ChoiceFilePath(state, tested.choice)));
  EXPECT_EQ(ReadText(target), (std::string{Other(tested), '\r', '\n'}));
  EXPECT_EQ(ReadChoice(state, tested.choice), !tested.whenMissing);
  // Lists the folder the link points to: a temporary file used while saving and left behind would
  // show up as a second name.
  std::vector<std::string> names;
  for (const auto& item : std::filesystem::directory_iterator(folder.File("dotfiles"))) {
    names.push_back(item.path().filename().string());
  }
  EXPECT_EQ(names, std::vector<std::string>{tested.fileName}) << "no temporary file";
}

INSTANTIATE_TEST_SUITE_P(Files, ChoiceFileTest, kChoices, ChoiceName);

class ChoiceEntryTest : public testing::ProgramTest,
                        public ::testing::WithParamInterface<ChoiceUnderTest> {};

TEST_P(ChoiceEntryTest, AFailedSaveIsShownAndTheEntryHoldsForThisRun) {
  const ChoiceUnderTest& tested = GetParam();
  WriteSettings("a.log\r\nprog\r\n0\r\n");
  const std::string path = folder_.File(tested.fileName);
  std::filesystem::create_directory(path);  // refuses the file, even to root
  Start();
  // Arranged before the trigger, because the box opens while the entry is being handled and the
  // next line is reached only once it has been answered.
  script_.AnswerMessage();
  MenuItem(tested.menuItem).trigger();
  ASSERT_EQ(script_.messages.size(), 1u);
  EXPECT_EQ(script_.messages[0].icon, QMessageBox::Critical);
  EXPECT_EQ(script_.messages[0].text.toStdString(),
            "Die Datei " + path + " kann nicht abgelegt werden: Der Pfad ist ein Ordner.");
  // The .* applies to the result of State() and the member that tested.setting points to. The
  // setting and the check mark must both have changed, although the file could not be written.
  EXPECT_EQ(State().*tested.setting, !tested.whenMissing);
  EXPECT_EQ(MenuItem(tested.menuItem).isChecked(), !tested.whenMissing);
  EXPECT_TRUE(Main().isVisible());
  // The failed save must not clear the folder out of its way.
  EXPECT_TRUE(std::filesystem::is_directory(path));
}

INSTANTIATE_TEST_SUITE_P(MenuEntries, ChoiceEntryTest, kChoices, ChoiceName);

}  // namespace
}  // namespace yaro
