/*
 * Runs transfers through the program's windows against a simulated dive computer and checks what
 * they leave behind: logbook and UDDF files, saved settings, the arguments handed to the logbook
 * program, the messages and the state of the main window. A test puts files, links and settings in
 * place, starts the program, queues reactions in the script, presses the transfer button and waits
 * for the end. The reactions run while the transfer is going on, so they mostly store what they
 * see in local variables that are compared afterwards. The input checks at the end need no
 * simulator, because they stop before a reception starts.
 */
#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <filesystem>
#include <functional>
#include <optional>

#include "program_fixture.h"
#include "sample_image.h"
#include "serial/open_port.h"
#include "support/fault_injection.h"
#include "support/serial_sim.h"
#include "support/uddf_reading.h"

namespace yaro {
namespace {

using testing::kLogPrompt;
using testing::kProgramPrompt;
using testing::ProgramTest;
using testing::ReadBytes;
using testing::SerialSim;
using testing::WriteText;

// The dive list's last row. It counts as a row but not as a dive, so the sample's eight dives give
// nine rows, and eight rows remain once two dives are merged.
constexpr const char* kSeparator = "---------------------------------------------";

// The program is not started in SetUp, so that a test can still write a choice file or leave the
// logbook folder out. StartWith starts it, and the reactions have to be queued before the button
// is pressed, since the press brings up the windows they answer.
class TransferTest : public ProgramTest {
 protected:
  void SetUp() override {
    // A copy in the test's own folder, because the recorder's output is looked for beside the
    // program that ran. Sharing one recorder would let a test read the arguments of another.
    std::filesystem::copy_file(RECORD_ARGUMENTS_PATH, Recorder());
    // The archive has tests of its own (archive_transfer_test); here the transfer as without it.
    WriteText(folder_.File("YARO-ARCHIV.CFG"), "0\r\n");
    // A reception that no reaction ends would otherwise wait on. Cancelling lets the test finish,
    // and the tests then check GaveUp() to tell this rescue from a cancel they scripted
    // themselves.
    script_.OnGiveUp(
        [this] { Control<QPushButton>(program_->progressWindow, "cancelButton").click(); });
  }

  // The logbook program, which records the arguments it gets.
  std::string Recorder() const { return folder_.File("logbuch"); }

  // The arguments the logbook program was started with, once it has run.
  std::optional<std::vector<std::string>> RecordedArguments(int waitMilliseconds = 10000) {
    // The recorder's output lies next to the copied program, under the same name with .args added.
    const std::string file = Recorder() + ".args";
    // The logbook program is a process of its own and may write its file after the transfer has
    // ended, hence the wait. No file within the time gives nullopt, which differs from an empty
    // list: that would be a program started without arguments.
    if (!QTest::qWaitFor([&] { return std::filesystem::exists(file); }, waitMilliseconds)) {
      return std::nullopt;
    }
    std::vector<std::string> arguments;
    std::string argument;
    // A zero byte ends each argument, so spaces within one survive: "a b" and a zero byte give the
    // single argument "a b". Bytes after the last zero are not counted as an argument.
    for (std::uint8_t byte : ReadBytes(file)) {
      if (byte == 0) {
        arguments.push_back(argument);
        argument.clear();
      } else {
        argument.push_back(static_cast<char>(byte));
      }
    }
    return arguments;
  }

  // The program with the computer at COM1 (chosen), the logbook file path and the program.
  void StartWith(const SerialSim& computer, const std::string& logFile,
                 const std::string& program) {
    // The link has to lead to the simulator before the program starts, so that COM1 can be the
    // checked port right away.
    Link(1, computer.device());
    // Three lines, each ended by CR LF: the logbook file, the logbook program and the port number.
    // The 1 in the last line chooses COM1, which is confirmed after the start.
    WriteSettings(logFile + "\r\n" + program + "\r\n1\r\n");
    Start();
    ASSERT_EQ(CheckedPort(), 1);
  }

  // The visible progress window stands for the reception; the scripted reactions use this as their
  // sign to act.
  bool Receiving() { return program_->progressWindow.isVisible(); }
  QPushButton& CancelButton() {
    return Control<QPushButton>(program_->progressWindow, "cancelButton");
  }

  // The diver starts the transfer once the progress window asks for it.
  void SendWhenAsked(SerialSim& computer) {
    // The simulator is captured by reference, so it must outlive the transfer. The tests keep it
    // as a local variable declared before the press.
    script_.When([this] { return Receiving(); }, [&computer] { computer.Trigger(); });
  }

  // The rows as shown, from top to bottom and with the separator, so the result is one longer than
  // the number of dives.
  QStringList ListLines(DiveListDialog& dialog) {
    QStringList lines;
    auto& list = Control<QListWidget>(dialog, "diveList");
    for (int row = 0; row < list.count(); ++row) {
      lines.push_back(list.item(row)->text());
    }
    return lines;
  }

  // The button is found by its object name, not by its text, so the translation plays no part.
  void Press(DiveListDialog& dialog, const char* button) {
    Control<QPushButton>(dialog, button).click();
  }

  // Both the folder and the file have a space in their names. A start of the logbook program that
  // split its command line at spaces would show up as several arguments.
  std::string LogFile() const { return folder_.File("Tauchen 2026/neue Datei.log"); }
  // Kept apart from SetUp because one test needs the folder to be missing. Any other test that is
  // to write the logbook here must call this first.
  void MakeLogFolder() const { std::filesystem::create_directory(folder_.File("Tauchen 2026")); }
};

// The texts are read while the dialog is open and checked after the transfer, so a failed check
// does not leave the modal list standing.
TEST_F(TransferTest, AWholeTransferWritesTheMergedDivesSavesTheSettingsAndStartsTheProgram) {
  MakeLogFolder();
  SerialSim computer({"--fast"});
  StartWith(computer, LogFile(), Recorder());
  QStringList shown;
  QStringList merged;
  QString model;
  QString caption;
  SendWhenAsked(computer);
  script_.OnModal<DiveListDialog>([&](DiveListDialog& dialog) {
    caption = dialog.windowTitle();
    model = Control<QLabel>(dialog, "modelLabel").text();
    shown = ListLines(dialog);
    // A double click on the top line merges dive 8 into dive 7. The rows drop from nine to eight
    // and the top line then begins with 07, with the depth and time of the merged dive.
    testing::DoubleClickLine(Control<QListWidget>(dialog, "diveList"), 0);
    merged = ListLines(dialog);
    Press(dialog, "okButton");
  });
  // Pressed with the Return key here, so that the keyboard's way into a transfer is covered too.
  QTest::keyClick(&TransferButton(), Qt::Key_Return);
  WaitForTheTransfer();

  EXPECT_TRUE(script_.Done());
  EXPECT_TRUE(script_.messages.empty());
  EXPECT_EQ(caption, "Neues Logbuch erstellen");
  EXPECT_EQ(model, "Aladin Air X Nitrox");
  // Eight dives and the separator. The assertion also guards the indexing below.
  ASSERT_EQ(shown.size(), 9);
  // The dates follow the PC's clock at the transfer; the rest is the dive's own.
  EXPECT_TRUE(shown[0].startsWith("08* ")) << shown[0].toStdString();
  EXPECT_TRUE(shown[0].endsWith("  08,40m   19min  00:04#")) << shown[0].toStdString();
  ASSERT_EQ(merged.size(), 8);
  EXPECT_TRUE(merged[0].startsWith("07* ")) << merged[0].toStdString();
  EXPECT_TRUE(merged[0].endsWith("  17,60m   55min  01:38")) << merged[0].toStdString();
  EXPECT_EQ(merged[7], kSeparator);

  const std::vector<std::uint8_t> file = ReadBytes(LogFile());
  // The checks below index into the header, so a short or missing file has to stop the test here.
  ASSERT_GT(file.size(), 12u);
  // The number of dives is a 16-bit value with the low byte first: 7 at offset 6 and 0 at offset 7
  // give 7 + 256 * 0 = 7.
  EXPECT_EQ(file[6] + 256 * file[7], 7) << "seven dives after the merge";
  EXPECT_EQ(file[2], 0x03) << "the serial number, offset 2035 first";
  EXPECT_EQ(file[3], 0x47);
  EXPECT_EQ(file[4], 0x21);
  EXPECT_EQ(Settings(), LogFile() + "\r\n" + Recorder() + "\r\n1\r\n");
  EXPECT_EQ(RecordedArguments(), std::vector<std::string>{LogFile()})
      << "one argument, spaces and all";
  // After a complete transfer the main window is gone and the program has ended once. The failing
  // transfers below expect the opposite: a visible window and no end.
  EXPECT_FALSE(Main().isVisible());
  EXPECT_EQ(Ends(), 1);
}

// YARO-UDDF.CFG as the menu entry left it, or none.
struct UddfChoiceCase {
  const char* name;
  const char* choice;  // nullptr: no file
  bool uddf;
};

// GoogleTest finds this by the parameter's type and prints the case's name in its reports instead
// of the raw bytes of the struct.
void PrintTo(const UddfChoiceCase& c, std::ostream* out) {
  *out << c.name;
}

// WithParamInterface adds just the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one TransferTest already has.
class UddfTransferTest : public TransferTest,
                         public ::testing::WithParamInterface<UddfChoiceCase> {};

TEST_P(UddfTransferTest, OkWritesTheUddfFileBesideTheLogbookWhenChosen) {
  // Written before the program starts, as a choice left by an earlier run would be. With nullptr
  // the file stays absent, which has to count as not chosen.
  if (GetParam().choice != nullptr) {
    WriteText(folder_.File("YARO-UDDF.CFG"), GetParam().choice);
  }
  MakeLogFolder();
  SerialSim computer({"--fast"});
  StartWith(computer, LogFile(), Recorder());
  SendWhenAsked(computer);
  script_.OnModal<DiveListDialog>([&](DiveListDialog& dialog) {
    testing::DoubleClickLine(Control<QListWidget>(dialog, "diveList"), 0);
    Press(dialog, "okButton");
  });
  TransferButton().click();
  WaitForTheTransfer();

  EXPECT_TRUE(script_.Done());
  EXPECT_TRUE(script_.messages.empty());
  const std::vector<std::uint8_t> log = ReadBytes(LogFile());
  ASSERT_GT(log.size(), 12u);
  EXPECT_EQ(log[6], 7);
  // The logbook's path with .uddf in place of .log.
  const std::string uddf = folder_.File("Tauchen 2026/neue Datei.uddf");
  // One comparison covers both directions: the file must be there when chosen and must not be
  // there for a 0 or for a missing choice file.
  EXPECT_EQ(std::filesystem::exists(uddf), GetParam().uddf);
  if (GetParam().uddf) {
    const std::vector<std::uint8_t> file = ReadBytes(uddf);
    const QByteArray document(reinterpret_cast<const char*>(file.data()),
                              static_cast<qsizetype>(file.size()));
    const testing::ProcessResult valid = testing::ValidateAgainstSchema(document);
    EXPECT_EQ(valid.exitCode, 0) << valid.err;
    // Seven dives carry an id because the merge in the list applies to the UDDF file as well as to
    // the logbook.
    EXPECT_EQ(testing::AttributesAt(testing::ReadElements(document),
                                    "uddf/profiledata/repetitiongroup/dive", "id")
                  .size(),
              7u)
        << "the dives as the list left them";
    const std::vector<std::vector<std::uint8_t>> images =
        testing::DumpedImages(testing::ReadElements(document));
    const std::span<const std::uint8_t> sent = sample::BundledSampleImage();
    // The merge does not touch the image: one dump, byte for byte what the simulator sent. The
    // outer parentheses keep the preprocessor from splitting the macro's argument at the comma
    // inside the braces.
    EXPECT_EQ(images, (std::vector<std::vector<std::uint8_t>>{{sent.begin(), sent.end()}}))
        << "the image as received travels with the dives";
  }
  EXPECT_EQ(Settings(), LogFile() + "\r\n" + Recorder() + "\r\n1\r\n");
  EXPECT_EQ(RecordedArguments(), std::vector<std::string>{LogFile()});
  EXPECT_EQ(Ends(), 1);
}

INSTANTIATE_TEST_SUITE_P(TransferTest, UddfTransferTest,
                         ::testing::Values(UddfChoiceCase{"Chosen", "1\r\n", true},
                                           UddfChoiceCase{"NotChosen", "0\r\n", false},
                                           UddfChoiceCase{"NeverChosen", nullptr, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The logbook is written, the UDDF file is not: the diver reads why, and the transfer ends as
// after any written logbook.
TEST_F(TransferTest, AUddfFileThatCannotBeWrittenIsShownAndTheLogbookGoesToTheProgram) {
  WriteText(folder_.File("YARO-UDDF.CFG"), "1\r\n");
  MakeLogFolder();
  const std::string uddf = folder_.File("Tauchen 2026/neue Datei.uddf");
  SerialSim computer({"--fast"});
  StartWith(computer, LogFile(), Recorder());
  SendWhenAsked(computer);
  // The folder appears only once the list is open, after the checks for existing files before the
  // wait and before the list. So it is the writing itself that fails, and by then the logbook is
  // already due to be kept.
  script_.OnModal<DiveListDialog>([&](DiveListDialog& dialog) {
    std::filesystem::create_directory(uddf);  // another program's, while the list is open
    Press(dialog, "okButton");
  });
  script_.AnswerMessage();
  TransferButton().click();
  WaitForTheTransfer();

  EXPECT_TRUE(script_.Done());
  ASSERT_EQ(script_.messages.size(), 1u);
  EXPECT_EQ(script_.messages[0].icon, QMessageBox::Critical);
  EXPECT_EQ(script_.messages[0].text.toStdString(),
            "Die Datei " + uddf + " kann nicht angelegt werden: Ein Ordner steht an ihrer Stelle.");
  const std::vector<std::uint8_t> log = ReadBytes(LogFile());
  ASSERT_GT(log.size(), 12u);
  // No lines are merged in this test, so the header counts the sample's eight dives.
  EXPECT_EQ(log[6], 8);
  EXPECT_TRUE(std::filesystem::is_empty(uddf)) << "the folder as it was";
  EXPECT_EQ(Settings(), LogFile() + "\r\n" + Recorder() + "\r\n1\r\n");
  EXPECT_EQ(RecordedArguments(), std::vector<std::string>{LogFile()});
  EXPECT_FALSE(Main().isVisible());
  EXPECT_EQ(Ends(), 1);
}

TEST_F(TransferTest, WhileReceivingTheControlsAreDisabledAndCancelReturnsToTheMainWindow) {
  MakeLogFolder();
  SerialSim computer({"--fast"});
  StartWith(computer, LogFile(), Recorder());
  std::vector<bool> enabledWhileReceiving;
  // Starts as true, the wrong answer, so that the test also fails when the reaction below never
  // runs.
  bool closedWhileReceiving = true;
  QString prompt;
  script_.When(
      [this] { return Receiving(); },
      [&] {
        // The list needs one common type, hence the casts: the addresses point to widgets of
        // different classes.
        for (QWidget* widget :
             {static_cast<QWidget*>(&TransferButton()), static_cast<QWidget*>(&PortButton(1)),
              static_cast<QWidget*>(Main().menuBar()), static_cast<QWidget*>(&LogFilePathEdit()),
              static_cast<QWidget*>(&LogbookProgramPathEdit())}) {
          enabledWhileReceiving.push_back(widget->isEnabled());
        }
        // close() returns false when the window refuses to close, which it must do while a
        // reception is running.
        closedWhileReceiving = Main().close();
        prompt = Control<QLabel>(program_->progressWindow, "statusLabel").text();
        CancelButton().click();
      });
  TransferButton().click();
  WaitForTheTransfer();

  EXPECT_TRUE(script_.Done());
  EXPECT_TRUE(script_.messages.empty()) << "a cancelled reception shows no message";
  EXPECT_EQ(enabledWhileReceiving, (std::vector<bool>{false, false, false, false, false}));
  EXPECT_FALSE(closedWhileReceiving);
  EXPECT_EQ(prompt, "Datenübertragung am Aladin starten!");
  // Without this check the rescue in SetUp could end the reception and the test would pass
  // although the scripted cancel did nothing.
  EXPECT_FALSE(script_.GaveUp()) << "the cancel button ended the reception";
  EXPECT_FALSE(program_->progressWindow.isVisible());
  EXPECT_TRUE(Main().isVisible());
  EXPECT_TRUE(TransferButton().isEnabled());
  EXPECT_TRUE(PortButton(1).isEnabled());
  EXPECT_TRUE(Main().menuBar()->isEnabled());
  EXPECT_TRUE(LogFilePathEdit().isEnabled());
  EXPECT_TRUE(LogbookProgramPathEdit().isEnabled());
  EXPECT_FALSE(std::filesystem::exists(LogFile()));
  EXPECT_EQ(Ends(), 0);

  // The next press opens the port again and receives; this time the diver cancels the dive list,
  // which ends the program without writing anything.
  const std::string settingsBefore = Settings();
  // The cancelled round never triggered the simulator, so this is its first image and the same
  // simulator can serve again.
  SendWhenAsked(computer);
  script_.OnModal<DiveListDialog>([&](DiveListDialog& dialog) { Press(dialog, "cancelButton"); });
  TransferButton().click();
  WaitForTheTransfer();
  EXPECT_TRUE(script_.Done());
  EXPECT_EQ(Ends(), 1);
  EXPECT_FALSE(std::filesystem::exists(LogFile()));
  EXPECT_EQ(Settings(), settingsBefore);
  // Half a second instead of the default ten: the expected outcome is that nothing appears, so the
  // wait runs to its end each time.
  EXPECT_EQ(RecordedArguments(500), std::nullopt) << "no program started";
}

// The diver cancels, plugs the cable in again (a new device behind COM1) and presses again: the
// cancel let the old device go, and the new one is opened.
TEST_F(TransferTest, ACancelledTransferClosesThePortSoThatTheNextOpensItAfresh) {
  MakeLogFolder();
  // Held by pointer so that the first device can be destroyed in the middle of the test, before
  // its replacement is created.
  auto before = std::make_unique<SerialSim>(std::vector<std::string>{"--fast"});
  StartWith(*before, LogFile(), Recorder());
  script_.When([this] { return Receiving(); }, [this] { CancelButton().click(); });
  TransferButton().click();
  WaitForTheTransfer();
  ASSERT_TRUE(script_.Done());
  // Has to be checked while the first simulator still exists. Once it is reset, a missing lock
  // file would no longer tell whether the program let go of the port.
  EXPECT_FALSE(std::filesystem::exists(before->LockFile())) << "the device let go";
  before.reset();

  SerialSim replugged({"--fast"});
  // COM1 now leads to the new device while the program keeps running. A descriptor still open from
  // the first round would belong to the old device, and nothing would be received.
  Link(1, replugged.device());
  SendWhenAsked(replugged);
  QStringList lines;
  script_.OnModal<DiveListDialog>([&](DiveListDialog& dialog) {
    lines = ListLines(dialog);
    Press(dialog, "cancelButton");
  });
  TransferButton().click();
  WaitForTheTransfer();

  EXPECT_TRUE(script_.Done());
  EXPECT_FALSE(script_.GaveUp()) << "the new device was received from";
  EXPECT_EQ(lines.size(), 9);
}

// The diver clicks the main window while the device is awaited and types: the keys go to the
// progress window, and after the reception the focus is back on the transfer button.
TEST_F(TransferTest, WhileReceivingTheKeysGoToTheCancelButtonAndLeaveThePathsAlone) {
  MakeLogFolder();
  SerialSim computer({"--fast"});
  StartWith(computer, LogFile(), Recorder());
  QWidget* focusAtStart = nullptr;
  QWidget* activeAfterClick = nullptr;
  QWidget* focusAfterClick = nullptr;
  script_.When([this] { return Receiving(); },
               [&] {
                 focusAtStart = QApplication::focusWidget();
                 // Stands for the diver's click on the main window. The wait after it gives the
                 // change of active window time to take effect before it is read.
                 Main().activateWindow();
                 QTest::qWait(100);
                 activeAfterClick = QApplication::activeWindow();
                 focusAfterClick = QApplication::focusWidget();
                 // The keys go to whichever widget has the focus, not to a fixed one. If the focus
                 // had moved to a path field, the letters would land there and the comparisons of
                 // the two paths below would fail.
                 QTest::keyClicks(QApplication::focusWidget(), "xy");
                 QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
                 CancelButton().click();
               });
  TransferButton().click();
  WaitForTheTransfer();

  EXPECT_TRUE(script_.Done());
  EXPECT_EQ(focusAtStart, &CancelButton());
  EXPECT_EQ(activeAfterClick, &program_->progressWindow);
  EXPECT_EQ(focusAfterClick, &CancelButton());
  EXPECT_EQ(LogFilePathEdit().text().toStdString(), LogFile());
  EXPECT_FALSE(LogFilePathEdit().hasSelectedText());
  EXPECT_EQ(LogbookProgramPathEdit().text().toStdString(), Recorder());
  // Activation comes back through the window system after the progress window has closed, so it is
  // awaited rather than read at once.
  EXPECT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == &Main(); }));
  EXPECT_EQ(QApplication::focusWidget(), &TransferButton());
}

// An adapter plugged in while the device is awaited: the port buttons stay disabled until the
// transfer is over, then the new port's button is enabled.
TEST_F(TransferTest, APortThatAppearsDuringATransferIsShownOnceItEnds) {
  MakeLogFolder();
  SerialSim computer({"--fast"});
  // Has to be set before StartWith. The COM links lie in the program folder, so watching it lets
  // the program notice a link that changes.
  watchedPortFolders_ = {QString::fromStdString(programFolder_.string())};
  // A link to nothing, so COM2 exists as a name but has no device and its button starts out
  // disabled.
  Link(2, folder_.File("absent"));
  StartWith(computer, LogFile(), Recorder());
  ASSERT_FALSE(PortButton(2).isEnabled());
  bool enabledWhileReceiving = true;
  script_.When([this] { return Receiving(); },
               [&] {
                 // Redirects COM2 to a device that is present. The button must stay disabled even
                 // after the wait, which shows that the change is held back and not just slow to
                 // arrive.
                 Link(2, PresentDevice());
                 QTest::qWait(1000);  // longer than the watcher takes to tell
                 enabledWhileReceiving = PortButton(2).isEnabled();
                 CancelButton().click();
               });
  TransferButton().click();
  WaitForTheTransfer();

  EXPECT_TRUE(script_.Done());
  EXPECT_FALSE(script_.GaveUp());
  EXPECT_FALSE(enabledWhileReceiving);
  EXPECT_TRUE(PortButton(2).isEnabled());
  EXPECT_EQ(PortButton(2).toolTip(), PresentDeviceText());
  EXPECT_EQ(CheckedPort(), 1);
}

// The diver has turned to another program meanwhile and tries to close the main window.
TEST_F(TransferTest, ClosingTheMainWindowWhileReceivingBringsTheProgressWindowForward) {
  MakeLogFolder();
  SerialSim computer({"--fast"});
  StartWith(computer, LogFile(), Recorder());
  // A bare window in place of the other program's: activating it takes the activation away from
  // both the main window and the progress window.
  QWidget otherProgram;
  QWidget* activeBefore = nullptr;
  QWidget* activeAfterClose = nullptr;
  QWidget* focusAfterClose = nullptr;
  script_.When(
      [this] { return Receiving(); },
      [&] {
        otherProgram.show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &otherProgram; }));
        activeBefore = QApplication::activeWindow();
        // The close is refused, but it must bring the progress window forward. The wait below
        // gives that up to half a second, and the windows are compared after the transfer.
        Main().close();
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return QApplication::activeWindow() != &otherProgram; }, 500));
        activeAfterClose = QApplication::activeWindow();
        focusAfterClose = QApplication::focusWidget();
        CancelButton().click();
      });
  TransferButton().click();
  WaitForTheTransfer();

  EXPECT_TRUE(script_.Done());
  EXPECT_EQ(activeBefore, &otherProgram);
  EXPECT_EQ(activeAfterClose, &program_->progressWindow);
  EXPECT_EQ(focusAfterClose, &CancelButton());
  EXPECT_TRUE(Main().isVisible());
  EXPECT_EQ(Ends(), 0);
}

// A file at the logbook path, or at the UDDF path when the UDDF file is chosen: found before the
// device is awaited, or, when it appears while the device sends, before the list. Either way it is
// named, left as it was, and nothing is written.
struct ExistingFileCase {
  const char* name;
  bool uddfChosen;
  const char* existing;  // in the test's folder
};

class ExistingFileTransferTest : public TransferTest,
                                 public ::testing::WithParamInterface<ExistingFileCase> {
 protected:
  // The base's SetUp must run as well, since it supplies the recorder and the rescue from a
  // hanging reception. The UDDF choice is written before the test bodies start the program.
  void SetUp() override {
    TransferTest::SetUp();
    if (GetParam().uddfChosen) {
      WriteText(folder_.File("YARO-UDDF.CFG"), "1\r\n");
    }
    MakeLogFolder();
  }

  std::string Existing() const { return folder_.File(GetParam().existing); }

  // Shared by both tests, which differ only in when the file appears. Both queue an answer to the
  // message first and one to the dive list second.
  void ExpectNamedAndLeftAsItWas() {
    EXPECT_EQ(script_.MessageTexts(),
              std::vector<QString>{"Fehler: Datei existiert!\nDie Datei " +
                                   QString::fromStdString(Existing()) + " wird nicht ersetzt."});
    // The reaction to the dive list is left over because the list never opened. It is queued so
    // that a list opened by mistake is cancelled and the test fails here instead of hanging.
    EXPECT_EQ(script_.Pending(), 1u) << "no dive list";
    EXPECT_FALSE(script_.GaveUp());
    EXPECT_EQ(testing::ReadText(Existing()), "altes Logbuch");
    // The logbook may exist only if it is the case's own old file: in the Logbook case both sides
    // are true, in the Uddf case both are false.
    EXPECT_EQ(std::filesystem::exists(LogFile()), Existing() == LogFile()) << "no logbook written";
    EXPECT_TRUE(Main().isVisible());
    EXPECT_EQ(Ends(), 0);
  }
};

// The device is never started: the message comes without a wait.
TEST_P(ExistingFileTransferTest, IsFoundBeforeTheWaitForTheDevice) {
  WriteText(Existing(), "altes Logbuch");
  SerialSim computer({"--fast"});
  StartWith(computer, LogFile(), Recorder());
  script_.AnswerMessage();
  script_.OnModal<DiveListDialog>([&](DiveListDialog& dialog) { Press(dialog, "cancelButton"); });
  TransferButton().click();
  WaitForTheTransfer();

  ExpectNamedAndLeftAsItWas();
}

TEST_P(ExistingFileTransferTest, AppearingWhileTheDeviceSendsIsFoundBeforeTheList) {
  SerialSim computer({"--fast"});
  StartWith(computer, LogFile(), Recorder());
  script_.When([this] { return Receiving(); },
               [&] {
                 // The file is written before the trigger, so it is certain to exist by the time
                 // the image has been received, though the check before the wait did not find it.
                 WriteText(Existing(), "altes Logbuch");  // another program's, meanwhile
                 computer.Trigger();
               });
  script_.AnswerMessage();
  script_.OnModal<DiveListDialog>([&](DiveListDialog& dialog) { Press(dialog, "cancelButton"); });
  TransferButton().click();
  WaitForTheTransfer();

  ExpectNamedAndLeftAsItWas();
}

INSTANTIATE_TEST_SUITE_P(
    TransferTest, ExistingFileTransferTest,
    ::testing::Values(ExistingFileCase{"Logbook", false, "Tauchen 2026/neue Datei.log"},
                      ExistingFileCase{"Uddf", true, "Tauchen 2026/neue Datei.uddf"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransferTest, AMissingFolderIsAnAccessErrorAndTheCorrectedPathThenSucceeds) {
  // This test receives twice from the same simulator, hence --repeat.
  SerialSim computer({"--fast", "--repeat"});
  // The logbook folder is deliberately not created. The dive list still opens; the missing folder
  // is noticed when OK tries to create the file.
  StartWith(computer, LogFile(), "");
  SendWhenAsked(computer);
  script_.OnModal<DiveListDialog>([&](DiveListDialog& dialog) { Press(dialog, "okButton"); });
  script_.AnswerMessage();
  TransferButton().click();
  WaitForTheTransfer();
  EXPECT_EQ(script_.MessageTexts(),
            std::vector<QString>{"Fehler bei Dateizugriff !\nDie Datei " +
                                 QString::fromStdString(LogFile()) +
                                 " kann nicht angelegt werden: Die Datei oder der Ordner ist nicht "
                                 "vorhanden."});
  EXPECT_TRUE(Main().isVisible());
  EXPECT_EQ(Ends(), 0);

  const std::string corrected = folder_.File("neu.log");
  LogFilePathEdit().setText(QString::fromStdString(corrected));
  SendWhenAsked(computer);
  QStringList lines;
  script_.OnModal<DiveListDialog>([&](DiveListDialog& dialog) {
    lines = ListLines(dialog);
    Press(dialog, "okButton");
  });
  TransferButton().click();
  WaitForTheTransfer();
  EXPECT_TRUE(script_.Done());
  EXPECT_EQ(script_.messages.size(), 1u) << "no second message";
  // Eight dives and one separator. Were the first reception's rows kept, the list would be longer
  // and the separator would be found twice.
  EXPECT_EQ(lines.size(), 9) << "only the dives of this image";
  EXPECT_EQ(lines.count(kSeparator), 1);
  EXPECT_TRUE(std::filesystem::exists(corrected));
  EXPECT_EQ(Settings(), corrected + "\r\n\r\n1\r\n");
  EXPECT_EQ(Ends(), 1);
}

// Binds root too: the box names the file and the folder's refusal under its text.
TEST_F(TransferTest, AFolderThatMayNotBeWrittenIsAnAccessErrorWithItsReason) {
  MakeLogFolder();
  const std::string logFolder = folder_.File("Tauchen 2026");
  // Mode 0555 takes the write permission away from everybody, but root may override it; that is
  // why the override is given up below.
  ASSERT_EQ(::chmod(logFolder.c_str(), 0555), 0);
  SerialSim computer({"--fast"});
  StartWith(computer, LogFile(), Recorder());
  const testing::PermissionOverrideGivenUp likeAnyUser;
  // Makes sure the obstacle is real. If a file could still be created, the missing error would say
  // nothing about the program.
  ASSERT_FALSE(testing::MayCreateIn(logFolder));
  SendWhenAsked(computer);
  script_.OnModal<DiveListDialog>([&](DiveListDialog& dialog) { Press(dialog, "okButton"); });
  script_.AnswerMessage();
  TransferButton().click();
  WaitForTheTransfer();

  EXPECT_TRUE(script_.Done());
  EXPECT_EQ(script_.MessageTexts(),
            std::vector<QString>{"Fehler bei Dateizugriff !\nDie Datei " +
                                 QString::fromStdString(LogFile()) +
                                 " kann nicht angelegt werden: Der Zugriff ist nicht erlaubt."});
  EXPECT_TRUE(std::filesystem::is_empty(logFolder));
  EXPECT_EQ(Ends(), 0);
}

TEST_F(TransferTest, AWrongChecksumIsATransferErrorAndNothingIsUnpacked) {
  const auto sample = sample::BundledSampleImage();
  std::string image(sample.begin(), sample.end());
  // A single flipped bit: the image keeps its length and arrives in full, so it is the checksum
  // that must reject it, not a broken connection.
  image[2048] = static_cast<char>(image[2048] ^ 0x01);
  WriteText(folder_.File("kaputt.img"), image);
  SerialSim computer({folder_.File("kaputt.img").c_str(), "--fast"});
  MakeLogFolder();
  StartWith(computer, LogFile(), Recorder());
  SendWhenAsked(computer);
  script_.AnswerMessage();
  TransferButton().click();
  WaitForTheTransfer();
  EXPECT_EQ(script_.MessageTexts(), std::vector<QString>{"Fehler bei der Datenübertragung!"});
  EXPECT_EQ(program_->diveListDialog.Transfer().logbook.diveCount, 0) << "nothing unpacked";
  EXPECT_FALSE(std::filesystem::exists(LogFile()));
  EXPECT_EQ(Main().focusWidget(), &TransferButton());
  EXPECT_EQ(Ends(), 0);
}

// The last line of the box after a broken connection, shared by the tests below.
const QString kCheckTheCable = "Kabel und Tauchcomputer prüfen, dann die Übertragung neu starten.";

TEST_F(TransferTest, ALineThatBreaksOffIsACommunicationError) {
  MakeLogFolder();
  SerialSim computer({"--fast", "--hangup-after", "100"});
  StartWith(computer, LogFile(), Recorder());
  SendWhenAsked(computer);
  script_.AnswerMessage();
  TransferButton().click();
  WaitForTheTransfer();
  // The port's reason, and what to do.
  ASSERT_EQ(script_.MessageTexts().size(), 1u);
  const QStringList lines = script_.MessageTexts()[0].split('\n');
  // The message, the port's reason and the advice. The middle line names the connection, so only
  // its beginning and its end are compared.
  ASSERT_EQ(lines.size(), 3) << script_.MessageTexts()[0].toStdString();
  EXPECT_EQ(lines[0], "Kommunikationsfehler!");
  EXPECT_TRUE(lines[1].startsWith("Die Verbindung über ") && lines[1].endsWith(" ist abgebrochen."))
      << lines[1].toStdString();
  EXPECT_EQ(lines[2], kCheckTheCable);
  EXPECT_FALSE(program_->progressWindow.isVisible());
  EXPECT_TRUE(TransferButton().isEnabled());
  EXPECT_EQ(Ends(), 0);
}

// A device that hangs up after N bytes of the image (an adapter pulled a moment too early), at the
// line's pace or at once.
struct HangUpCase {
  const char* name;
  std::vector<std::string> simOptions;
  bool imageComplete;
};

void PrintTo(const HangUpCase& c, std::ostream* out) {
  *out << c.name;
}

class HangUpTransferTest : public TransferTest, public ::testing::WithParamInterface<HangUpCase> {};

TEST_P(HangUpTransferTest, AHangUpIsAFaultOnlyWhileTheImageIsIncomplete) {
  const HangUpCase& c = GetParam();
  MakeLogFolder();
  SerialSim computer(c.simOptions);
  StartWith(computer, LogFile(), Recorder());
  SendWhenAsked(computer);
  // Whichever comes up first, the dive list or a message, so that the wrong one shows at once.
  int divesShown = 0;
  QString message;
  // One reaction for both windows. Separate ones would tie the test to the expected window, and
  // the other one would show up just as a timeout.
  script_.When(
      [] {
        QWidget* modal = QApplication::activeModalWidget();
        return qobject_cast<DiveListDialog*>(modal) != nullptr ||
               qobject_cast<QMessageBox*>(modal) != nullptr;
      },
      [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* form = qobject_cast<DiveListDialog*>(modal)) {
          // Nine rows less the separator give eight dives. The count stays 0 when a message comes
          // up instead of the list.
          divesShown = static_cast<int>(ListLines(*form).size()) - 1;  // without the separator
          Press(*form, "okButton");
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
          message = box->text();
          box->buttons().first()->click();
        }
      });
  TransferButton().click();
  WaitForTheTransfer();

  EXPECT_TRUE(script_.Done());
  EXPECT_FALSE(script_.GaveUp());
  EXPECT_FALSE(program_->progressWindow.isVisible());
  // When the image is complete, the hang-up must go unnoticed: no message, all eight dives, and
  // the program ends as usual.
  if (c.imageComplete) {
    EXPECT_EQ(message.toStdString(), "");
    EXPECT_EQ(divesShown, 8);
    const std::vector<std::uint8_t> file = ReadBytes(LogFile());
    ASSERT_GT(file.size(), 12u);
    EXPECT_EQ(file[6], 8) << "eight dives in the logbook's header";
    EXPECT_EQ(RecordedArguments(), std::vector<std::string>{LogFile()});
    EXPECT_EQ(Ends(), 1);
  } else {
    EXPECT_TRUE(message.startsWith("Kommunikationsfehler!\nDie Verbindung über "))
        << message.toStdString();
    EXPECT_TRUE(message.endsWith(kCheckTheCable)) << message.toStdString();
    EXPECT_EQ(divesShown, 0);
    EXPECT_FALSE(std::filesystem::exists(LogFile()));
    EXPECT_TRUE(TransferButton().isEnabled());
    EXPECT_EQ(Ends(), 0);
  }
}

// The complete image has 2051 bytes, so a hang-up after that many cuts nothing off, whereas one
// after 700 leaves 1351 missing. The cases without --fast run at the line's pace, so the end of
// the data and the hang-up are met with a different timing.
INSTANTIATE_TEST_SUITE_P(
    TransferTest, HangUpTransferTest,
    ::testing::Values(
        HangUpCase{"FastRightAfterTheImage", {"--fast", "--hangup-after", "2051"}, true},
        HangUpCase{"PacedRightAfterTheImage", {"--hangup-after", "2051"}, true},
        HangUpCase{"PacedInTheMiddle", {"--hangup-after", "700"}, false}),
    [](const ::testing::TestParamInfo<HangUpCase>& info) { return std::string(info.param.name); });

// Declared ahead because the case holds a pointer to a member function of the fixture, while the
// fixture takes the case as its parameter.
class BusyPortTransferTest;

// What keeps COM1 from the computer at its end, and the cause the box names under its text.
struct BusyPortCase {
  const char* name;
  // A member function, so that the obstacle can be kept in the fixture until the transfer is over.
  // These functions are public because the cases take their addresses outside the class.
  void (BusyPortTransferTest::*obstruct)(const std::string& device);
  // A function rather than a text: the device's path is known only once the simulator runs, long
  // after the cases were set up.
  std::function<std::string(const std::string& device)> cause;
};

void PrintTo(const BusyPortCase& c, std::ostream* out) {
  *out << c.name;
}

class BusyPortTransferTest : public TransferTest,
                             public ::testing::WithParamInterface<BusyPortCase> {
 public:
  // Closing the descriptor also releases the lock taken on it.
  ~BusyPortTransferTest() override {
    if (holder_ >= 0) {
      ::close(holder_);
    }
  }

  // Another YARO holds the device through COM2.
  void HoldThroughAnotherLink(const std::string& device) {
    // COM1 and COM2 now lead to the same device. The port opened through COM2 stays open in the
    // fixture, so the program has to recognise the device behind the link, not the link's name.
    Link(2, device);
    OpenPort(other_, folder_.File("COM2"), "COM2");
  }

  void FlockTheDevice(const std::string& device) {
    // O_NONBLOCK keeps the opening from waiting for a carrier, O_NOCTTY keeps the device from
    // becoming the controlling terminal, and O_CLOEXEC keeps started programs from inheriting the
    // descriptor and with it the lock.
    holder_ = ::open(device.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_EQ(::flock(holder_, LOCK_EX | LOCK_NB), 0);
  }

  void DenyToAllButTheGroup(const std::string& device) {
    // Mode 0060 lets the group read and write and gives the owner nothing. The owner's bits are
    // decisive for the owner, so the test's user is refused even as a member of that group.
    ASSERT_EQ(::chmod(device.c_str(), 0060), 0);
    bound_.emplace();  // root would open it anyway
  }

 protected:
  SerialPort other_;
  int holder_ = -1;
  // Optional because just one case needs it, and because it can be ended before the checks while
  // the fixture lives on.
  std::optional<testing::PermissionOverrideGivenUp> bound_;
};

TEST_P(BusyPortTransferTest, ShowsTheCauseUnderTheMessageAndUnchecksThePort) {
  MakeLogFolder();
  SerialSim computer({"--fast"});
  StartWith(computer, LogFile(), Recorder());
  const std::string device = computer.device();
  (this->*GetParam().obstruct)(device);
  script_.AnswerMessage();
  TransferButton().click();
  WaitForTheTransfer();
  // Gives the override back as soon as the transfer is over; in the cases that never gave it up
  // this does nothing.
  bound_.reset();

  EXPECT_FALSE(script_.GaveUp()) << "no reception started";
  EXPECT_EQ(script_.MessageTexts(),
            std::vector<QString>{"COM-Port bereits belegt!\n" +
                                 QString::fromStdString(GetParam().cause(device))});
  // The port that failed is no longer chosen, so 0 stands for no checked button.
  EXPECT_EQ(CheckedPort(), 0);
  EXPECT_TRUE(TransferButton().isEnabled());
  EXPECT_FALSE(std::filesystem::exists(LogFile()));
  EXPECT_EQ(Ends(), 0);
}

// The group that may open the device, as the system names it.
std::string GroupOf(const std::string& device) {
  struct stat info {};
  ::stat(device.c_str(), &info);
  const group* owner = ::getgrgid(info.st_gid);
  // A group without an entry in the database is given by its number.
  return owner != nullptr ? owner->gr_name : std::to_string(info.st_gid);
}

// Another program holds it, or a second link to it: either way the same device.
std::string HeldByAnother(const std::string& device) {
  // The text names COM1, the port the program tried, even when the other holder came through COM2.
  return "COM1 (" + device + ") wird von einem anderen Programm benutzt.";
}

std::string DeniedToAllButTheGroup(const std::string& device) {
  return "Der Zugriff auf " + device + " wurde verweigert; Mitglieder der Gruppe " +
         GroupOf(device) + " dürfen ihn öffnen.";
}

INSTANTIATE_TEST_SUITE_P(
    TransferTest, BusyPortTransferTest,
    ::testing::Values(
        BusyPortCase{"AnotherLinkInUse", &BusyPortTransferTest::HoldThroughAnotherLink,
                     HeldByAnother},
        BusyPortCase{"FlockOnTheDevice", &BusyPortTransferTest::FlockTheDevice, HeldByAnother},
        BusyPortCase{"DeniedToAllButTheGroup", &BusyPortTransferTest::DenyToAllButTheGroup,
                     DeniedToAllButTheGroup}),
    [](const ::testing::TestParamInfo<BusyPortCase>& info) {
      return std::string(info.param.name);
    });

TEST_F(TransferTest, WithoutAProgramTheSettingsAreSavedAndTheProgramEnds) {
  MakeLogFolder();
  SerialSim computer({"--fast"});
  StartWith(computer, LogFile(), "");
  SendWhenAsked(computer);
  script_.OnModal<DiveListDialog>([&](DiveListDialog& dialog) { Press(dialog, "okButton"); });
  TransferButton().click();
  WaitForTheTransfer();
  EXPECT_TRUE(std::filesystem::exists(LogFile()));
  EXPECT_EQ(Settings(), LogFile() + "\r\n\r\n1\r\n");
  EXPECT_EQ(Ends(), 1);
}

TEST_F(TransferTest, TheProgramPromptIsSavedAndItsStartFailsSilently) {
  MakeLogFolder();
  SerialSim computer({"--fast"});
  // The field's prompt text is taken for a path like any other. It goes into the settings
  // unchanged, and since no such program exists the start fails without a message.
  StartWith(computer, LogFile(), kProgramPrompt);
  SendWhenAsked(computer);
  script_.OnModal<DiveListDialog>([&](DiveListDialog& dialog) { Press(dialog, "okButton"); });
  TransferButton().click();
  WaitForTheTransfer();
  EXPECT_TRUE(script_.messages.empty());
  EXPECT_EQ(Settings(), LogFile() + "\r\n" + kProgramPrompt + "\r\n1\r\n");
  EXPECT_EQ(Ends(), 1);
}

TEST_F(TransferTest, AFailedSaveAtTheEndShowsTheErrorAndTheMainWindowAgain) {
  MakeLogFolder();
  SerialSim computer({"--fast"});
  StartWith(computer, LogFile(), Recorder());
  // A folder in place of the settings file makes the save fail for root as well, which a mere
  // change of permissions would not. It is done after the start, because the program has to read
  // the settings first.
  std::filesystem::remove(SettingsPath());
  std::filesystem::create_directory(SettingsPath());
  SendWhenAsked(computer);
  script_.OnModal<DiveListDialog>([&](DiveListDialog& dialog) { Press(dialog, "okButton"); });
  script_.AnswerMessage();
  TransferButton().click();
  WaitForTheTransfer();
  ASSERT_EQ(script_.messages.size(), 1u);
  EXPECT_EQ(script_.messages[0].icon, QMessageBox::Critical);
  // The logbook is written before the settings are saved, so it stays. The logbook program would
  // come after the save and is therefore not started.
  EXPECT_TRUE(std::filesystem::exists(LogFile()));
  EXPECT_TRUE(Main().isVisible());
  EXPECT_EQ(RecordedArguments(500), std::nullopt) << "no program started";
  EXPECT_EQ(Ends(), 0);
}

// No port is present and the settings choose none, so each test picks the port it needs.
class InputCheckTest : public ProgramTest {
 protected:
  void SetUp() override {
    SetPresentPorts({});
    WriteSettings("/t/alt.log\r\n\r\n0\r\n");
    Start();
    // Differs from the path shown in the field, which comes from the settings file. If a press
    // read the fields, this value would be overwritten, so a test can tell whether it did.
    State().logFilePath = "/t/vorher.log";
  }
};

TEST_F(InputCheckTest, WithoutAPortOnlyThePortIsAskedFor) {
  // The logbook path is missing too, yet one message is expected: the port is checked first and
  // ends the attempt.
  LogFilePathEdit().clear();
  script_.AnswerMessage();
  TransferButton().click();
  WaitForTheTransfer();
  EXPECT_EQ(script_.MessageTexts(), std::vector<QString>{"Bitte COM-Port auswählen !"});
  EXPECT_EQ(State().logFilePath, "/t/vorher.log") << "the fields are not read";
  EXPECT_EQ(Main().focusWidget(), &TransferButton());
}

struct LogPathCase {
  const char* name;
  QString text;
  QString message;
};

class LogPathCheckTest : public InputCheckTest,
                         public ::testing::WithParamInterface<LogPathCase> {};

TEST_P(LogPathCheckTest, AsksForTheLogbookPathOrTriesThePort) {
  // With a port chosen, the check goes on to the logbook path. A path that is accepted leads to
  // opening the port, which fails because no device is there, and that message proves the path got
  // through.
  QTest::mouseClick(&PortButton(1), Qt::LeftButton);
  LogFilePathEdit().setText(GetParam().text);
  script_.AnswerMessage();
  TransferButton().click();
  WaitForTheTransfer();
  QString message = GetParam().message;
  // The test's folder does not exist yet when the cases are set up, so they carry a placeholder
  // that is filled in here.
  message.replace("{absent}", QString::fromStdString(folder_.File("absent")));
  EXPECT_EQ(script_.MessageTexts(), std::vector<QString>{message});
}

// The prompt counts as no entry only when it matches exactly: one added space makes it a path, and
// the attempt goes on to the port.
INSTANTIATE_TEST_SUITE_P(
    Paths, LogPathCheckTest,
    ::testing::Values(LogPathCase{"Empty", "", "Bitte Name incl. Pfad für Logbook eingeben!"},
                      LogPathCase{"ThePromptText", kLogPrompt,
                                  "Bitte Name incl. Pfad für Logbook eingeben!"},
                      LogPathCase{"ThePromptTextWithASpaceIsAPath", QString(kLogPrompt) + " ",
                                  "COM-Port bereits belegt!\n"
                                  "An COM1 ({absent}) ist kein Gerät angeschlossen."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputCheckTest, APortThatCannotBeOpenedIsNoLongerChosen) {
  QTest::mouseClick(&PortButton(1), Qt::LeftButton);
  LogFilePathEdit().setText("/t/neu.log");
  // Two presses, two messages: the first fails to open the port and clears the choice, so the
  // second has no port and asks for one.
  script_.AnswerMessage().AnswerMessage();
  TransferButton().click();
  WaitForTheTransfer();
  EXPECT_FALSE(PortButton(1).isChecked());
  EXPECT_EQ(State().comPortNumber, 0);
  EXPECT_TRUE(TransferButton().isEnabled());
  EXPECT_EQ(Main().focusWidget(), &TransferButton());
  TransferButton().click();
  WaitForTheTransfer();
  EXPECT_EQ(script_.MessageTexts(),
            (std::vector<QString>{"COM-Port bereits belegt!\nAn COM1 (" +
                                      QString::fromStdString(folder_.File("absent")) +
                                      ") ist kein Gerät angeschlossen.",
                                  "Bitte COM-Port auswählen !"}));
}

TEST_F(InputCheckTest, ALoadedPortWithoutAButtonStaysAfterAFailedOpening) {
  Link(7, folder_.File("absent"));  // so that the machine's /dev/ttyS6 plays no part
  // Set directly in the state, as a loaded number would be, since there is no button to click. The
  // failed opening leaves this number at 7, whereas it sets a port chosen by its button back to 0.
  State().comPortNumber = 7;
  LogFilePathEdit().setText("/t/neu.log");
  script_.AnswerMessage();
  TransferButton().click();
  WaitForTheTransfer();
  EXPECT_EQ(script_.MessageTexts(),
            std::vector<QString>{"COM-Port bereits belegt!\nAn COM7 (" +
                                 QString::fromStdString(folder_.File("absent")) +
                                 ") ist kein Gerät angeschlossen."});
  EXPECT_EQ(State().comPortNumber, 7);
}

}  // namespace
}  // namespace yaro
