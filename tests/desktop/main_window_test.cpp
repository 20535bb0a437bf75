/*
 * Runs the program in the test's own process and works its main window as a user would, then
 * checks the controls, the state behind them, the messages and the settings file YARO.CFG. A test
 * first sets the ports and the settings file, since Start reads both, and then acts on fields,
 * buttons and menu entries. A modal dialog blocks the call that opens it, so its answer is queued
 * in script_ beforehand; Done and Pending tell afterwards whether the queued answers were used.
 * Without a settings file Start shows the disclaimer, which needs an answer of its own.
 */
#include <sys/inotify.h>
#include <unistd.h>

#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QListView>
#include <QMessageBox>
#include <QStatusBar>
#include <QTest>
#include <QTreeView>
#include <QWindow>

#include "desktop/information_dialog.h"
#include "program_fixture.h"
#include "support/fault_injection.h"
#include "window_system/message_box.h"

namespace yaro {
namespace {

using testing::kLogPrompt;
using testing::kProgramPrompt;
using testing::ProgramTest;
using testing::WriteText;

class StartTest : public ProgramTest {};

TEST_F(StartTest, FirstStartShowsTheDisclaimerBeforeTheMainWindow) {
  // Starts as true, so the check below fails if the handler never runs.
  bool mainWindowOnScreen = true;
  QString caption;
  OnDisclaimer([&](InformationDialog& disclaimer) {
    // A widget has no window handle until its native window is made, so null counts as not on
    // screen.
    const QWindow* window = Main().windowHandle();
    mainWindowOnScreen = window != nullptr && window->isVisible();
    caption = disclaimer.windowTitle();
    // Start waits for the disclaimer, so each handler here has to end it in some way.
    Control<QPushButton>(disclaimer, "okButton").click();
  });
  Start();
  EXPECT_TRUE(script_.Done());
  EXPECT_FALSE(mainWindowOnScreen);
  EXPECT_EQ(caption, "YARO - Haftungsausschluß");
  EXPECT_TRUE(Main().windowHandle()->isVisible());
  EXPECT_EQ(LogFilePathEdit().text(), kLogPrompt);
  EXPECT_EQ(LogbookProgramPathEdit().text(), kProgramPrompt);
  // 0 means that no port button is checked; the state uses the same number for no port chosen.
  EXPECT_EQ(CheckedPort(), 0);
  EXPECT_EQ(State().comPortNumber, 0);
  // The folder is kept with its closing slash, so a file name can be appended as it is.
  EXPECT_EQ(State().exeDir, folder_.path().string() + "/");
}

TEST_F(StartTest, ClosingTheDisclaimerWithTheCloseBoxStartsTheSameWay) {
  OnDisclaimer([](InformationDialog& disclaimer) { disclaimer.close(); });
  Start();
  EXPECT_TRUE(script_.Done());
  EXPECT_TRUE(Main().isVisible());
  EXPECT_EQ(LogFilePathEdit().text(), kLogPrompt);
  EXPECT_EQ(State().comPortNumber, 0);
}

TEST_F(StartTest, TheDisclaimerKeepsEscapeAndTakesEnter) {
  int escapes = 0;
  OnDisclaimer([&](InformationDialog& disclaimer) {
    QTest::keyClick(&disclaimer, Qt::Key_Escape);
    // 1 if the disclaimer outlived Escape. Had Escape closed it, this would be 0, and the check
    // after Start would tell.
    escapes = disclaimer.isVisible() ? 1 : 0;
    QTest::keyClick(&disclaimer, Qt::Key_Return);
  });
  Start();
  EXPECT_TRUE(script_.Done());
  EXPECT_EQ(escapes, 1);
  EXPECT_FALSE(program_->disclaimerDialog.isVisible());
}

TEST_F(StartTest, WithSettingsThereIsNoDisclaimer) {
  WriteSettings("/t/a.log\r\n\r\n0\r\n");
  OnDisclaimer([](InformationDialog& disclaimer) { disclaimer.reject(); });
  Start();
  // The handler is queued only to be left over: still pending means that no disclaimer asked for
  // it. If one did come, reject would end it, so the test fails here and does not hang.
  EXPECT_EQ(script_.Pending(), 1u);
  EXPECT_EQ(LogFilePathEdit().text(), "/t/a.log");
}

struct PortListCase {
  const char* name;
  std::vector<int> present;
  // The port buttons expected to be usable, which is not the same as present: see the cases below.
  std::vector<int> enabled;
};

class PortListTest : public ProgramTest, public ::testing::WithParamInterface<PortListCase> {};

TEST_P(PortListTest, EnablesTheButtonsOfThePresentPortsOnly) {
  SetPresentPorts(GetParam().present);
  WriteSettings("a.log\r\nprog\r\n0\r\n");
  Start();
  EXPECT_EQ(EnabledPorts(), GetParam().enabled);
  EXPECT_EQ(CheckedPort(), 0);
}

// Two rules show in the cases. COM1 can be chosen even where it is absent: no port at all gives
// {1}, and COM2 alone gives {1, 2}. Ports above 4 have no button, so 12 adds nothing and 5 is
// dropped from {1, 2, 3, 4, 5}.
INSTANTIATE_TEST_SUITE_P(
    Machines, PortListTest,
    ::testing::Values(PortListCase{"Com1AndCom3", {1, 3}, {1, 3}},
                      PortListCase{"NoPortAtAll", {}, {1}}, PortListCase{"Com12", {12}, {1}},
                      PortListCase{"AllFourAndMore", {1, 2, 3, 4, 5}, {1, 2, 3, 4}},
                      PortListCase{"Com2Only", {2}, {1, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgramTest, ChoosingAPortSetsItsNumberAndFocusesTheTransferButton) {
  // With no port present the button of COM1 is still usable, so the click below counts.
  SetPresentPorts({});
  WriteSettings("a.log\r\nprog\r\n0\r\n");
  Start();
  // The focus is put somewhere else first, so that finding it on the transfer button shows that
  // the click moved it.
  LogbookProgramPathEdit().setFocus();
  QTest::mouseClick(&PortButton(1), Qt::LeftButton);
  EXPECT_EQ(State().comPortNumber, 1);
  EXPECT_TRUE(PortButton(1).isChecked());
  // Asks the window for its focus widget and not the application, so the result does not depend on
  // the window being the active one.
  EXPECT_EQ(Main().focusWidget(), &TransferButton());
}

// A menu entry shows its status tip in the status line as the mouse or the keys pass over it;
// the entries have none, and the chosen port's line must not be blanked by them.
TEST_F(ProgramTest, OpeningTheMenusKeepsThePortsStatusLine) {
  SetPresentPorts({1});
  WriteSettings("a.log\r\nprog\r\n0\r\n");
  Start();
  QTest::mouseClick(&PortButton(1), Qt::LeftButton);
  const QString portLine = Main().statusBar()->currentMessage();
  // Makes sure that there is a line to lose; two empty texts would also be equal at the end.
  ASSERT_TRUE(portLine.startsWith("COM1: ")) << portLine.toStdString();
  for (QAction* action : Main().findChildren<QAction*>()) {
    // Sends the main window the same status tip event as passing over the entry does. An empty tip
    // in such an event clears the status line, which is the loss this test guards against.
    action->showStatusText(&Main());
  }
  EXPECT_EQ(Main().statusBar()->currentMessage(), portLine);
}

struct LoadCase {
  const char* name;
  std::string file;
  std::vector<int> present;
  QString edit1;
  QString edit2;
  // The checked button and the number in the state are separate expectations: a saved port without
  // a usable button checks nothing, yet its number is kept.
  int checked;
  std::int32_t comPortNumber;
  QString error;  // empty when none
};

class LoadSettingsTest : public ProgramTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadSettingsTest, FillsTheFieldsAndRestoresThePort) {
  const LoadCase& c = GetParam();
  SetPresentPorts(c.present);
  WriteSettings(c.file);
  // Queued for every case, because an unexpected message would otherwise block Start. Cases
  // without an error leave it unused, so Done is not asked.
  script_.AnswerMessage();
  Start();
  EXPECT_EQ(LogFilePathEdit().text(), c.edit1);
  EXPECT_EQ(LogbookProgramPathEdit().text(), c.edit2);
  EXPECT_EQ(CheckedPort(), c.checked);
  EXPECT_EQ(State().comPortNumber, c.comPortNumber);
  if (c.error.isEmpty()) {
    EXPECT_TRUE(script_.messages.empty());
  } else {
    ASSERT_EQ(script_.messages.size(), 1u);
    EXPECT_EQ(script_.messages[0].icon, QMessageBox::Critical);
    EXPECT_TRUE(script_.messages[0].text.contains(c.error))
        << script_.messages[0].text.toStdString();
    EXPECT_TRUE(script_.messages[0].text.endsWith('.'));
  }
  EXPECT_TRUE(Main().isVisible());
}

// A third line that is no number spoils the whole file: ThirdLineX falls back to both prompts
// although its paths are fine. A number without a usable button is kept: 7, or 3 without COM3,
// gives no checked button but stays in the state. Port 1 is checked even without COM1, since its
// button can be used anyway. A missing third line counts as 0, an empty line gives an empty field
// and not the prompt, and plain line feeds are read like the usual line ends.
INSTANTIATE_TEST_SUITE_P(
    Files, LoadSettingsTest,
    ::testing::Values(
        LoadCase{"SavedPort", "/t/a.log\r\n/t/prog\r\n2\r\n", {2}, "/t/a.log", "/t/prog", 2, 2, ""},
        LoadCase{"TwoLines", "/t/a.log\r\n/t/prog\r\n", {1, 2}, "/t/a.log", "/t/prog", 0, 0, ""},
        LoadCase{"ThirdLineX",
                 "/t/a.log\r\n/t/prog\r\nx\r\n",
                 {1, 2},
                 kLogPrompt,
                 kProgramPrompt,
                 0,
                 0,
                 "Ungültige Portnummer"},
        LoadCase{"ThirdLineSeven",
                 "/t/a.log\r\n/t/prog\r\n7\r\n",
                 {1, 2, 3, 4, 7},
                 "/t/a.log",
                 "/t/prog",
                 0,
                 7,
                 ""},
        LoadCase{"SavedPort3WithoutCom3", "a\r\nb\r\n3\r\n", {1, 2}, "a", "b", 0, 3, ""},
        LoadCase{"SavedPort1WithoutCom1", "a\r\nb\r\n1\r\n", {}, "a", "b", 1, 1, ""},
        LoadCase{"EmptyLinesEmptyTheFields", "\r\n\r\n0\r\n", {}, "", "", 0, 0, ""},
        LoadCase{"LineFeedsAlone", "a\nb\n2\n", {2}, "a", "b", 2, 2, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgramTest, AnUnreadableSettingsFileIsReportedAndTheWindowWorks) {
  // Must be in force before the program reads the file, so it is made ahead of everything else.
  const testing::PermissionOverrideGivenUp likeAnyUser;  // root would read the file anyway
  WriteSettings("a.log\r\nprog\r\n2\r\n");
  std::filesystem::permissions(SettingsPath(), std::filesystem::perms::none);
  script_.AnswerMessage();
  Start();
  ASSERT_EQ(script_.messages.size(), 1u);
  EXPECT_EQ(script_.messages[0].icon, QMessageBox::Critical);
  EXPECT_EQ(LogFilePathEdit().text(), kLogPrompt);
  EXPECT_TRUE(Main().isVisible());
}

// Settings with two empty paths and port 0: no disclaimer comes, both fields are empty and no port
// is chosen. The tests start from there.
class FieldTest : public ProgramTest {
 protected:
  void SetUp() override {
    WriteSettings("\r\n\r\n0\r\n");
    Start();
  }
};

TEST_F(FieldTest, EnterInTheLogFieldTakesThePathAndTheNextEnterStartsTheTransfer) {
  LogFilePathEdit().setFocus();
  QTest::keyClicks(&LogFilePathEdit(), "/t/neu.log");
  // Answered at once should the first Enter start the transfer, which would ask for the port.
  script_.AnswerMessage();
  QTest::keyClick(&LogFilePathEdit(), Qt::Key_Return);
  ASSERT_TRUE(script_.messages.empty()) << "the first Enter only takes the path";
  // Enter is what carries the text from the field into the state; the next test shows that typing
  // alone does not.
  EXPECT_EQ(State().logFilePath, "/t/neu.log");
  EXPECT_EQ(LogFilePathEdit().text(), "/t/neu.log");
  ASSERT_EQ(Main().focusWidget(), &TransferButton());
  // Port 0 from the settings means that none is chosen, so the transfer stops at once with the
  // request for a port. That message is the sign that this second Enter reached the button.
  QTest::keyClick(&TransferButton(), Qt::Key_Return);
  EXPECT_EQ(script_.MessageTexts(), std::vector<QString>{"Bitte COM-Port auswählen !"});
}

TEST_F(FieldTest, TypingWithoutEnterLeavesThePathAlone) {
  QTest::keyClicks(&LogFilePathEdit(), "/t/neu.log");
  EXPECT_EQ(State().logFilePath, "");
}

TEST_F(FieldTest, AClickSelectsTheWholeText) {
  LogFilePathEdit().setText(kLogPrompt);
  // Takes away a selection that might be there already, so the one found next comes from the
  // click.
  LogFilePathEdit().deselect();
  QTest::mouseClick(&LogFilePathEdit(), Qt::LeftButton, {}, {5, 5});
  EXPECT_EQ(LogFilePathEdit().selectedText(), kLogPrompt);
  // A plain click into selected text normally drops the selection and sets the cursor. The second
  // click checks that the whole text stays selected all the same.
  QTest::mouseClick(&LogFilePathEdit(), Qt::LeftButton, {}, {5, 5});
  EXPECT_EQ(LogFilePathEdit().selectedText(), kLogPrompt);
  LogbookProgramPathEdit().setText("abc");
  QTest::mouseClick(&LogbookProgramPathEdit(), Qt::LeftButton, {}, {5, 5});
  EXPECT_EQ(LogbookProgramPathEdit().selectedText(), "abc");
}

struct ProgramPathCase {
  const char* name;
  const char* entry;  // relative to the test folder; "" for an empty field
  // True where the path stays in the field and the state; false where both are emptied and the
  // message comes.
  bool kept;
};

class ProgramPathTest : public FieldTest, public ::testing::WithParamInterface<ProgramPathCase> {
 protected:
  QString Path() {
    const std::string entry = GetParam().entry;
    // The empty entry is handled apart, because joining it to the folder would give a path and not
    // an empty field.
    return entry.empty() ? QString() : QString::fromStdString(folder_.File(entry));
  }
};

TEST_P(ProgramPathTest, EnterInTheProgramFieldKeepsOnlyAFile) {
  // The file and the folder are made in every case, so the cases differ in the entry alone;
  // nothing creates "fehlt". The file is not made executable here: for this field it is enough
  // that it is a file.
  WriteText(folder_.File("logbuch"), "#!/bin/sh\n");
  std::filesystem::create_directory(folder_.File("ordner"));
  LogbookProgramPathEdit().setText(Path());
  LogbookProgramPathEdit().setFocus();
  // Left over in the case that keeps the path; the empty message list is checked there instead.
  script_.AnswerMessage();
  QTest::keyClick(&LogbookProgramPathEdit(), Qt::Key_Return);
  EXPECT_EQ(Main().focusWidget(), &TransferButton());
  if (GetParam().kept) {
    EXPECT_TRUE(script_.messages.empty());
    EXPECT_EQ(LogbookProgramPathEdit().text(), Path());
    EXPECT_EQ(State().logbookProgramPath, Path().toStdString());
  } else {
    EXPECT_EQ(script_.MessageTexts(), std::vector<QString>{"Ungültige Pfadangabe !"});
    // A refused path is cleared from the field as well as from the state, so the two do not drift
    // apart.
    EXPECT_EQ(LogbookProgramPathEdit().text(), "");
    EXPECT_EQ(State().logbookProgramPath, "");
  }
}

INSTANTIATE_TEST_SUITE_P(Entries, ProgramPathTest,
                         ::testing::Values(ProgramPathCase{"AFile", "logbuch", true},
                                           ProgramPathCase{"ADirectory", "ordner", false},
                                           ProgramPathCase{"NothingThere", "fehlt", false},
                                           ProgramPathCase{"Empty", "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

class FileDialogTest : public FieldTest {
 protected:
  // The names the dialog lists in its folder, once it has read it.
  static QStringList ListedNames(QFileDialog& dialog, int atLeast) {
    // The list is looked up by the object name that Qt's own dialog gives it. A native dialog
    // would have no such child.
    auto* details = dialog.findChild<QTreeView*>("treeView");
    if (details == nullptr) {
      ADD_FAILURE() << "no list of files";
      return {};
    }
    const QAbstractItemModel& model = *details->model();
    // The dialog's file model reads a folder in the background, so the rows come some time after
    // the dialog is shown. When the wait runs out the names found so far are still returned, and
    // the caller's comparison then shows what was there.
    if (!QTest::qWaitFor([&] { return model.rowCount(details->rootIndex()) >= atLeast; })) {
      ADD_FAILURE() << "fewer than " << atLeast << " names listed";
    }
    QStringList names;
    // Rows are counted below the view's root index, which is the folder shown; the model itself
    // reaches further up the tree.
    for (int row = 0; row < model.rowCount(details->rootIndex()); ++row) {
      names.push_back(model.index(row, 0, details->rootIndex()).data().toString());
    }
    // Sorted here, so that the expected lists do not depend on the order in which the dialog shows
    // folders and files.
    names.sort();
    return names;
  }

  // As the user does: the name typed into the dialog's field, then Enter.
  static void ChooseInDialog(QFileDialog& dialog, const QString& path) {
    auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    name->setText(path);
    QTest::keyClick(name, Qt::Key_Return);
  }
};

TEST_F(FileDialogTest, TheLogbookDialogIsPresetAndACancelRestoresTheField) {
  State().logFilePath = folder_.File("alt.log");
  // The state and the field differ on purpose: after a cancel the path in the state has to win
  // over the text that was typed without Enter.
  LogFilePathEdit().setText("getippt, ohne Enter");
  QString title;
  QStringList filters;
  QStringList preset;
  script_.OnModal<QFileDialog>([&](QFileDialog& dialog) {
    // Copied while the dialog is open, because it no longer exists once the menu entry's trigger
    // returns.
    title = dialog.windowTitle();
    filters = dialog.nameFilters();
    preset = dialog.selectedFiles();
    dialog.reject();
  });
  MenuItem("logFilePathAction").trigger();
  EXPECT_TRUE(script_.Done());
  EXPECT_EQ(title, "Logbook auswählen");
  ASSERT_EQ(filters.size(), 2);
  EXPECT_EQ(filters[0], "Logbook (*.log)");
  // Just the start is compared, so the pattern may be * or *.* as well.
  EXPECT_TRUE(filters[1].startsWith("Alle Dateien (*"));
  // alt.log is never created: the dialog must be preset with a name even if there is no such file.
  EXPECT_EQ(preset, QStringList{QString::fromStdString(folder_.File("alt.log"))});
  EXPECT_EQ(LogFilePathEdit().text(), QString::fromStdString(folder_.File("alt.log")));
  EXPECT_EQ(State().logFilePath, folder_.File("alt.log"));
}

TEST_F(FileDialogTest, TheLogbookDialogTakesANewFileName) {
  // The file does not exist, so the dialog has to accept the name of a logbook still to be made.
  const QString chosen = QString::fromStdString(folder_.File("neu.log"));
  script_.OnModal<QFileDialog>([&](QFileDialog& dialog) { ChooseInDialog(dialog, chosen); });
  MenuItem("logFilePathAction").trigger();
  EXPECT_TRUE(script_.Done());
  EXPECT_EQ(LogFilePathEdit().text(), chosen);
  EXPECT_EQ(State().logFilePath, chosen.toStdString());
}

TEST_F(FileDialogTest, CancellingTheProgramDialogWithoutAProgramEmptiesTheField) {
  // The field holds the prompt while the state has no path. Cancelling falls back to that empty
  // path, which is no file, so the message comes and the prompt goes.
  LogbookProgramPathEdit().setText(kProgramPrompt);
  QString title;
  QStringList filters;
  script_.OnModal<QFileDialog>([&](QFileDialog& dialog) {
    title = dialog.windowTitle();
    filters = dialog.nameFilters();
    dialog.reject();
  });
  // The box comes after the dialog is cancelled but within the same trigger, so its answer has to
  // be queued here too.
  script_.AnswerMessage();
  MenuItem("logbookProgramPathAction").trigger();
  EXPECT_TRUE(script_.Done());
  EXPECT_EQ(title, "Program auswählen");
  ASSERT_EQ(filters.size(), 2);
  EXPECT_EQ(filters[0], "Programme (*)");
  EXPECT_EQ(script_.MessageTexts(), std::vector<QString>{"Ungültige Pfadangabe !"});
  EXPECT_EQ(LogbookProgramPathEdit().text(), "");
  EXPECT_EQ(State().logbookProgramPath, "");
}

TEST_F(FileDialogTest, TheProgramDialogKeepsAnExistingProgram) {
  const QString program = QString::fromStdString(folder_.File("logbuch"));
  // The program field accepts just a path to an existing file, so the file is made before the
  // dialog is opened.
  WriteText(program.toStdString(), "#!/bin/sh\n");
  script_.OnModal<QFileDialog>([&](QFileDialog& dialog) { ChooseInDialog(dialog, program); });
  MenuItem("logbookProgramPathAction").trigger();
  EXPECT_TRUE(script_.Done());
  EXPECT_TRUE(script_.messages.empty());
  EXPECT_EQ(LogbookProgramPathEdit().text(), program);
  EXPECT_EQ(State().logbookProgramPath, program.toStdString());
}

// A program has no extension here: the first filter shows what may be run, the second all.
TEST_F(FileDialogTest, TheProgramDialogShowsTheProgramsFirstAndEveryFileOnRequest) {
  std::filesystem::create_directory(folder_.File("programme"));
  const std::string program = folder_.File("programme/logbuch");
  WriteText(program, "#!/bin/sh\n");
  // The execute permission is what sets this file apart from notiz.txt under the first filter.
  // Neither has an extension rule to go by.
  ASSERT_EQ(::chmod(program.c_str(), 0755), 0);
  WriteText(folder_.File("programme/notiz.txt"), "kein Programm");
  // Folders must stay listed under the programs filter, or the user could not go down into them.
  std::filesystem::create_directory(folder_.File("programme/werkzeuge"));
  // The dialog opens in the folder of this path, which is why the names can be read from it
  // without any navigation.
  State().logbookProgramPath = program;
  QStringList programs;
  QStringList everything;
  QStringList programsAgain;
  QString shownFilter;
  script_.OnModal<QFileDialog>([&](QFileDialog& dialog) {
    auto* types = dialog.findChild<QComboBox*>("fileTypeCombo");
    ASSERT_NE(types, nullptr);
    shownFilter = types->currentText();
    programs = ListedNames(dialog, 2);
    // On a closed combo box the arrow keys move to the next or the previous entry at once, without
    // opening its list.
    QTest::keyClick(types, Qt::Key_Down);
    everything = ListedNames(dialog, 3);
    QTest::keyClick(types, Qt::Key_Up);
    // Going back to the first filter must hide notiz.txt again, so the filter has to work in both
    // directions.
    programsAgain = ListedNames(dialog, 2);
    dialog.reject();
  });
  MenuItem("logbookProgramPathAction").trigger();
  EXPECT_TRUE(script_.Done());
  // The box shows the filter without its pattern, while nameFilters still gives "Programme (*)".
  EXPECT_EQ(shownFilter, "Programme");
  EXPECT_EQ(programs, (QStringList{"logbuch", "werkzeuge"}));
  EXPECT_EQ(everything, (QStringList{"logbuch", "notiz.txt", "werkzeuge"}));
  EXPECT_EQ(programsAgain, programs);
}

struct ProgramPresetCase {
  const char* name;
  const char* preset;
};

class ProgramDialogFolderTest : public FileDialogTest,
                                public ::testing::WithParamInterface<ProgramPresetCase> {};

// All three presets name no existing folder, so the dialog falls back to /usr/bin. The prompt is a
// real case: leaving after a first start saves it to the settings as if it were a path, and the
// next start loads it.
TEST_P(ProgramDialogFolderTest, WithoutAPresetFolderOpensWhereProgramsLive) {
  State().logbookProgramPath = GetParam().preset;
  QString folder;
  script_.OnModal<QFileDialog>([&](QFileDialog& dialog) {
    folder = dialog.directory().absolutePath();
    dialog.reject();
  });
  // After the cancel the program checks the preset, which is no file in any of these cases, so a
  // message follows that would otherwise block the trigger.
  script_.AnswerMessage();
  MenuItem("logbookProgramPathAction").trigger();
  EXPECT_TRUE(script_.Done());
  EXPECT_EQ(folder, "/usr/bin");
}

INSTANTIATE_TEST_SUITE_P(Presets, ProgramDialogFolderTest,
                         ::testing::Values(ProgramPresetCase{"None", ""},
                                           ProgramPresetCase{"ThePrompt", kProgramPrompt},
                                           ProgramPresetCase{"AFolderNotThere", "/nicht/da/prog"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A hidden dialog would go on watching the folder it showed, and the program would use the CPU
// whenever a file changes there.
TEST_F(FileDialogTest, EachDialogIsMadeWhenOpenedAndGoneOnceAnswered) {
  State().logFilePath = folder_.File("alt.log");
  std::vector<int> dialogsWhileOpen;
  // One handler for each of the two menu entries. They refer to variables outside the loop, so
  // they may run after it has ended.
  for (int i = 0; i < 2; ++i) {
    script_.OnModal<QFileDialog>([&](QFileDialog& dialog) {
      // Counted from inside the open dialog. A first dialog that was merely hidden would still be
      // a child of the window and make the second count 2.
      dialogsWhileOpen.push_back(static_cast<int>(Main().findChildren<QFileDialog*>().size()));
      dialog.reject();
    });
  }
  EXPECT_TRUE(Main().findChildren<QFileDialog*>().isEmpty()) << "none before";
  MenuItem("logFilePathAction").trigger();
  EXPECT_TRUE(Main().findChildren<QFileDialog*>().isEmpty());
  script_.AnswerMessage();
  MenuItem("logbookProgramPathAction").trigger();
  EXPECT_TRUE(script_.Done());
  EXPECT_TRUE(Main().findChildren<QFileDialog*>().isEmpty());
  EXPECT_EQ(dialogsWhileOpen, (std::vector<int>{1, 1}));
}

// Qt's own size cuts the sidebar's "Computer" and the size column's "34,5 KiB".
TEST_F(FileDialogTest, TheDialogOpensWithRoomForTheSidebarAndTheColumns) {
  // 35000 bytes are about 34.2 KiB, so the size column has to hold a number with decimals and its
  // unit. A tiny file would leave it short enough to fit anywhere.
  WriteText(folder_.File("alt.log"), std::string(35000, 'x'));
  State().logFilePath = folder_.File("alt.log");
  int width = 0;
  int sidebarWidth = 0;
  int sidebarNeeds = 0;
  bool columnsFit = false;
  script_.OnModal<QFileDialog>([&](QFileDialog& dialog) {
    // Called for the wait alone: until a row is there, the columns have no content to measure.
    ListedNames(dialog, 1);
    width = dialog.width();
    auto* sidebar = dialog.findChild<QListView*>("sidebar");
    ASSERT_NE(sidebar, nullptr);
    // The viewport is the part that shows text, without the frame or a scroll bar, so it can be
    // compared with the width the entries ask for.
    sidebarWidth = sidebar->viewport()->width();
    sidebarNeeds = sidebar->sizeHintForColumn(0);
    auto* details = dialog.findChild<QTreeView*>("treeView");
    ASSERT_NE(details, nullptr);
    const QAbstractItemView& rows = *details;  // where the view's width hint is public
    columnsFit = QTest::qWaitFor([details, &rows] {
      // Starts at 1 because column 0 holds the names, which may be of any length and are allowed
      // to be cut.
      for (int column = 1; column < details->header()->count(); ++column) {
        if (details->header()->sectionSize(column) < rows.sizeHintForColumn(column)) {
          return false;
        }
      }
      return true;
    });
    dialog.reject();
  });
  MenuItem("logFilePathAction").trigger();
  EXPECT_TRUE(script_.Done());
  EXPECT_GE(width, 700);
  EXPECT_GE(sidebarWidth, sidebarNeeds);
  EXPECT_TRUE(columnsFit) << "every column beside the names shows its whole text";
}

TEST_F(FieldTest, TheInfoMenuShowsTheAboutBoxAndTheDisclaimer) {
  QString version;
  QString aboutCaption;
  QString disclaimerCaption;
  OnAboutBox([&](InformationDialog& box) {
    version = Control<QLabel>(box, "versionLabel").text();
    aboutCaption = box.windowTitle();
    Control<QPushButton>(box, "okButton").click();
  });
  MenuItem("aboutAction").trigger();
  // Queued after the About box has been answered, so each menu entry meets the one dialog that
  // belongs to it.
  OnDisclaimer([&](InformationDialog& disclaimer) {
    disclaimerCaption = disclaimer.windowTitle();
    disclaimer.close();
  });
  MenuItem("disclaimerAction").trigger();
  EXPECT_TRUE(script_.Done());
  EXPECT_EQ(version, "Version 1.64 (Build: 355)");
  EXPECT_EQ(aboutCaption, "YARO");
  EXPECT_EQ(disclaimerCaption, "YARO - Haftungsausschluß");
  EXPECT_TRUE(Main().isVisible());
  // Closing these dialogs must not end the program, although the disclaimer is shut here just as
  // it is at the start.
  EXPECT_EQ(Ends(), 0);
}

TEST_F(FieldTest, TheAboutBoxKeepsEscapeAndTakesEnter) {
  int escapes = 0;
  OnAboutBox([&](InformationDialog& box) {
    QTest::keyClick(&box, Qt::Key_Escape);
    // Read between the two keys: 1 says that Escape left the box open, so it was Return that
    // closed it.
    escapes = box.isVisible() ? 1 : 0;
    QTest::keyClick(&box, Qt::Key_Return);
  });
  MenuItem("aboutAction").trigger();
  EXPECT_TRUE(script_.Done());
  EXPECT_EQ(escapes, 1);
  EXPECT_FALSE(program_->aboutBox.isVisible());
}

// The two ways to leave from the main window: the menu's exit command and the close box.
enum class Leave { Menu, CloseBox };

struct LeaveCase {
  const char* name;
  Leave way;
};

class LeaveTest : public ProgramTest, public ::testing::WithParamInterface<LeaveCase> {
 protected:
  // The tests of this fixture run once for each way and expect the same result, so both ways have
  // to share one rule for saving and ending.
  void LeaveProgram() {
    if (GetParam().way == Leave::Menu) {
      MenuItem("exitAction").trigger();
    } else {
      Main().close();
    }
  }
};

TEST_P(LeaveTest, SavesTheFieldsAndThePortAndEnds) {
  SetPresentPorts({3});
  WriteSettings("alt.log\r\nalt\r\n0\r\n");
  Start();
  // The texts are set without Enter, so the state does not have them. Leaving has to save what the
  // fields show.
  LogFilePathEdit().setText("/t/2026.log");
  LogbookProgramPathEdit().setText("/usr/bin/logbuch");
  QTest::mouseClick(&PortButton(3), Qt::LeftButton);
  LeaveProgram();
  // The port is the number of the button that was clicked, and it replaces the 0 read at the
  // start.
  EXPECT_EQ(Settings(), "/t/2026.log\r\n/usr/bin/logbuch\r\n3\r\n");
  EXPECT_EQ(Ends(), 1);
  // A temporary file left behind by the save would make it six.
  EXPECT_EQ(folder_.Names().size(), 5u) << "YARO.CFG and the four links, no temporary file";
}

TEST_P(LeaveTest, AtAFirstStartSavesThePromptTextsAndTheNextStartLoadsThem) {
  OnDisclaimer([](InformationDialog& disclaimer) { disclaimer.accept(); });
  Start();
  LeaveProgram();
  // The prompts are saved word for word, since a field that holds one is not empty.
  EXPECT_EQ(Settings(), std::string(kLogPrompt) + "\r\n" + kProgramPrompt + "\r\n0\r\n");
  EXPECT_EQ(Ends(), 1);

  // This answer is meant to be left over: the file saved by the first run is enough to keep the
  // disclaimer away.
  OnDisclaimer([](InformationDialog& disclaimer) { disclaimer.accept(); });
  Start();
  EXPECT_EQ(script_.Pending(), 1u) << "no disclaimer at the second start";
  EXPECT_EQ(LogFilePathEdit().text(), kLogPrompt);
  EXPECT_EQ(LogbookProgramPathEdit().text(), kProgramPrompt);
}

// An empty log field means that nothing is saved, not even the program path or the port, and the
// old file stays byte for byte. The program ends all the same.
TEST_P(LeaveTest, AnEmptyLogFieldSavesNothing) {
  WriteSettings("alt.log\r\nalt\r\n2\r\n");
  Start();
  LogFilePathEdit().clear();
  LeaveProgram();
  EXPECT_EQ(Settings(), "alt.log\r\nalt\r\n2\r\n");
  EXPECT_EQ(Ends(), 1);
}

TEST_P(LeaveTest, WhenTheFileCannotBeWrittenTheErrorIsShownAndTheProgramStays) {
  // A folder in the file's place refuses the new file, even to root.
  std::filesystem::create_directory(SettingsPath());
  OnDisclaimer([](InformationDialog& disclaimer) { disclaimer.accept(); });
  Start();
  script_.AnswerMessage().AnswerMessage();
  // Leaving twice shows that the failed save does not end the program and that the next attempt
  // tries again and reports again.
  LeaveProgram();
  LeaveProgram();
  ASSERT_EQ(script_.messages.size(), 2u);
  EXPECT_EQ(script_.messages[0].icon, QMessageBox::Critical);
  EXPECT_EQ(
      script_.messages[0].text.toStdString(),
      "Die Datei " + SettingsPath() + " kann nicht abgelegt werden: Der Pfad ist ein Ordner.");
  EXPECT_TRUE(script_.messages[1].text.endsWith('.'));
  EXPECT_EQ(Ends(), 0);
  EXPECT_TRUE(Main().isVisible());

  // With the log field empty there is nothing to save, so the program can end although the file
  // still cannot be written.
  LogFilePathEdit().clear();
  LeaveProgram();
  EXPECT_EQ(Ends(), 1);
  EXPECT_TRUE(std::filesystem::is_directory(SettingsPath()));
}

TEST_P(LeaveTest, AReadOnlyFolderShowsAccessDenied) {
  const testing::PermissionOverrideGivenUp likeAnyUser;  // root would write there anyway
  WriteSettings("alt.log\r\nalt\r\n2\r\n");
  Start();
  // Withdrawn after Start, so the settings are still read normally. Without write permission on
  // the folder no new file can be made in it; the save fails at creating its file, hence
  // "angelegt" here, where the folder in the file's place gave "abgelegt".
  std::filesystem::permissions(
      folder_.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  script_.AnswerMessage();
  LeaveProgram();
  ASSERT_EQ(script_.messages.size(), 1u);
  EXPECT_EQ(script_.messages[0].icon, QMessageBox::Critical);
  EXPECT_EQ(script_.messages[0].text.toStdString(),
            "Die Datei " + SettingsPath() +
                " kann nicht angelegt werden: Der Zugriff ist nicht erlaubt.");
  EXPECT_EQ(Ends(), 0);
  // The old settings survive the failure, because the save does not write into the existing file.
  EXPECT_EQ(Settings(), "alt.log\r\nalt\r\n2\r\n");
}

INSTANTIATE_TEST_SUITE_P(Ways, LeaveTest,
                         ::testing::Values(LeaveCase{"Beenden", Leave::Menu},
                                           LeaveCase{"CloseBox", Leave::CloseBox}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each save creates a temporary file and moves it into place as YARO.CFG; the folder's notices
// count the moves. The creations are watched as well, since the kernel merges a notice into an
// identical one just before it.
int SettingsMovedIntoPlace(int notices) {
  int moves = 0;
  // The bytes are read in place as inotify_event, so the buffer needs that type's alignment, which
  // a plain char array does not promise.
  alignas(inotify_event) char buffer[4096];
  ssize_t length = 0;
  // Runs until the queue is empty. The descriptor must be non-blocking: read then returns -1 at
  // the end, where a blocking one would wait for the next notice and hang the test.
  while ((length = ::read(notices, buffer, sizeof buffer)) > 0) {
    for (char* at = buffer; at < buffer + length;) {
      const auto* event = reinterpret_cast<const inotify_event*>(at);
      // The name is there only if len is above 0. It ends with a null and may be padded with more,
      // so it is compared as a C string and not by its length.
      if ((event->mask & IN_MOVED_TO) != 0 && event->len > 0 &&
          std::string(event->name) == "YARO.CFG") {
        ++moves;
      }
      // Events differ in length. For YARO.CFG the name with its null takes 9 bytes and is padded
      // to 16, so with the header of 16 bytes the next event starts 32 bytes on.
      at += sizeof(inotify_event) + event->len;
    }
  }
  return moves;
}

TEST_F(ProgramTest, TheExitCommandDoesNotCloseTheWindowSoTheSettingsAreWrittenOnce) {
  WriteSettings("alt.log\r\nalt\r\n0\r\n");
  Start();
  const int notices = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(notices, 0);
  // The watch is set after Start, so it counts just the moves that leaving causes.
  ASSERT_GE(::inotify_add_watch(notices, folder_.path().c_str(), IN_CREATE | IN_MOVED_TO), 0);
  LogFilePathEdit().setText("/t/2026.log");
  MenuItem("exitAction").trigger();
  EXPECT_TRUE(Main().isVisible()) << "the close handler did not run";
  EXPECT_EQ(Ends(), 1);
  EXPECT_EQ(Settings(), "/t/2026.log\r\nalt\r\n0\r\n");
  // If the exit command also closed the window, the close handler would save a second time and
  // this would be 2. The content of the file would be the same, so the check before could not
  // tell.
  EXPECT_EQ(SettingsMovedIntoPlace(notices), 1);
  ::close(notices);
}

}  // namespace
}  // namespace yaro
