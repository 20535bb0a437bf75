// The desktop in English for a few key paths: the main window's messages and its prompt, the
// dive list with its captions, its lines keeping the German date and the regional separator, and
// the core's errors with their paths and reasons.
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "desktop/dive_list_dialog.h"
#include "desktop/information_dialog.h"
#include "desktop/progress_window.h"
#include "divelist/profile_caption.h"
#include "english_texts.h"
#include "file_output/uddf_document.h"
#include "image/image_check.h"
#include "image/image_layout.h"
#include "image/logbook_entry.h"
#include "program_fixture.h"
#include "regional/translated_text.h"
#include "sample_image.h"
#include "support/sample_transfer.h"
#include "support/sample_uddf_input.h"
#include "support/scoped_variable.h"
#include "transfer/reception_display.h"
#include "transfer/user_messages.h"
#include "window_script.h"

namespace yaro {
namespace {

using testing::EnglishTexts;
using testing::ProgramTest;

// The English texts go in while the fixture is constructed, before a test body can call Start(),
// so the windows made there are English. As a member of the derived class, english_ is destroyed
// before ProgramTest, and its destructor brings German back for the next test in the process.
class EnglishProgramTest : public ProgramTest {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so a build without the translation
  // gives one clear failure per test instead of a series of wrong texts.
  void SetUp() override { ASSERT_TRUE(english_.Installed()); }

  EnglishTexts english_;
};

TEST_F(EnglishProgramTest, WithoutAPortThePortIsAskedForInEnglish) {
  SetPresentPorts({});
  // The settings file holds the log path, the logbook program's path (empty here) and the port,
  // each ended by CRLF. Port 0 stands for none chosen; with a log path given, the port is what the
  // program has to ask for.
  WriteSettings("/t/alt.log\r\n\r\n0\r\n");
  Start();
  // The answer is arranged before the click that leads to the message; a box waiting for its user
  // could otherwise hold up the test. Comparing the whole list of messages below also shows that
  // no second one came.
  script_.AnswerMessage();
  TransferButton().click();
  WaitForTheTransfer();
  EXPECT_EQ(script_.MessageTexts(), std::vector<QString>{"Please choose a COM port!"});
}

// The English prompt in the log field is no path: the transfer asks for one instead of starting.
TEST_F(EnglishProgramTest, AtAFirstStartThePromptAsksForTheLogbookInEnglish) {
  // No settings are written, which makes this a first start with its disclaimer. Port 1 is present
  // and clicked later, so that the logbook's path is the one thing the transfer lacks.
  SetPresentPorts({1});
  QString disclaimerCaption;
  // The title is copied while the dialog is open and compared after Start(). If the disclaimer
  // does not come, the caption stays empty and the comparison fails.
  OnDisclaimer([&](InformationDialog& disclaimer) {
    disclaimerCaption = disclaimer.windowTitle();
    Control<QPushButton>(disclaimer, "okButton").click();
  });
  Start();
  EXPECT_EQ(disclaimerCaption, "YARO - Disclaimer");
  EXPECT_EQ(LogFilePathEdit().text(), "Enter the path of the .log file!");
  EXPECT_EQ(LogbookProgramPathEdit().text(), "Enter the path of the logbook program!");
  EXPECT_EQ(TransferButton().text(), "Start transfer");
  QTest::mouseClick(&PortButton(1), Qt::LeftButton);
  script_.AnswerMessage();
  TransferButton().click();
  WaitForTheTransfer();
  EXPECT_EQ(script_.MessageTexts(),
            std::vector<QString>{"Please enter the logbook's name and path!"});
  // The transfer that stopped at the question has saved nothing, so the prompts cannot end up as
  // paths in the settings file.
  EXPECT_FALSE(SettingsWritten());
}

// The port's own words under the box's text, with the device it leads to.
TEST_F(EnglishProgramTest, APortWithoutADeviceIsNamedInEnglish) {
  SetPresentPorts({});
  Link(7, folder_.File("absent"));  // so that the machine's /dev/ttyS6 plays no part
  WriteSettings("/t/alt.log\r\n\r\n7\r\n");
  Start();
  script_.AnswerMessage();
  TransferButton().click();
  WaitForTheTransfer();
  EXPECT_EQ(script_.MessageTexts(),
            std::vector<QString>{"COM port already in use!\nNo device is connected to COM7 (" +
                                 QString::fromStdString(folder_.File("absent")) + ")."});
}

TEST_F(EnglishProgramTest, AnAbsentPortsButtonSaysSoInEnglish) {
  // One port present and another absent lets both kinds of tooltip be checked after a single
  // start.
  SetPresentPorts({2});
  WriteSettings("a.log\r\nprog\r\n0\r\n");
  Start();
  EXPECT_EQ(PortButton(1).toolTip(),
            "No device connected – " + QString::fromStdString(folder_.File("absent")));
  EXPECT_EQ(PortButton(2).toolTip(), PresentDeviceText());
}

// An image or UDDF file opened from "Options": what the core says of it, in English.
class EnglishReopenTest : public EnglishProgramTest {
 protected:
  // The folder "fehlt" is not created, so the log path can be loaded but its file cannot be made.
  // The test with the UDDF file needs this; the two with .bin files expect messages about the
  // image instead. Written settings also spare these tests the disclaimer.
  void SetUp() override {
    EnglishProgramTest::SetUp();
    WriteSettings(folder_.File("fehlt/neu.log") + "\r\n\r\n1\r\n");
    Start();
  }

  // Registers a step that runs when the file dialog opens, so it has to be called before Reopen().
  // The path is captured by value because the handler outlives this call. "fileNameEdit" is the
  // name of the input line in Qt's own file dialog, and Return accepts what it holds.
  void ChooseInTheDialog(const std::string& file) {
    script_.OnModal<QFileDialog>([file](QFileDialog& dialog) {
      auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
      ASSERT_NE(name, nullptr);
      name->setText(QString::fromStdString(file));
      QTest::keyClick(name, Qt::Key_Return);
    });
  }

  // Opens the chosen file; the message that follows is answered.
  void Reopen() {
    // The message is scripted last, after the steps the test itself has added: file dialog, then
    // perhaps the dive list, then this answer. Done() afterwards shows that no scripted step was
    // left over, such as a dive list that did not open.
    script_.AnswerMessage();
    MenuItem("reopenAction").trigger();
    WaitForTheTransfer();
    EXPECT_TRUE(script_.Done());
  }

  // The path as the messages name it.
  QString Path(const char* name) const { return QString::fromStdString(folder_.File(name)); }

  // Keeps the program's data out of the user's own data folder. The order of the two members
  // matters: the variable's value is taken from dataHome_, and on destruction the variable goes
  // before the folder it points to.
  testing::TempFolder dataHome_;
  testing::ScopedVariable xdgDataHome_{"XDG_DATA_HOME", dataHome_.File("data")};
};

TEST_F(EnglishReopenTest, AFileThatIsNoImageIsNamedInEnglish) {
  // Ten characters make ten bytes, the "10" of the expected message.
  testing::WriteText(folder_.File("kurz.bin"), "0123456789");
  ChooseInTheDialog(folder_.File("kurz.bin"));
  Reopen();
  EXPECT_EQ(script_.MessageTexts(),
            std::vector<QString>{"The file " + Path("kurz.bin") +
                                 " is not a memory image: 10 instead of 2051 bytes."});
}

// The logbook's folder is missing: the box's own text, and the path with the system's reason.
TEST_F(EnglishReopenTest, ALogbookThatCannotBeWrittenIsNamedWithItsReasonInEnglish) {
  testing::WriteText(folder_.File("reise.uddf"),
                     UddfDocument(testing::SampleUddfInput()).toStdString());
  ChooseInTheDialog(folder_.File("reise.uddf"));
  // The UDDF file is readable, so the dive list comes first; the logbook is written after its OK,
  // and that is where the missing folder shows.
  script_.OnModal<DiveListDialog>(
      [this](DiveListDialog& dialog) { Control<QPushButton>(dialog, "okButton").click(); });
  Reopen();
  EXPECT_EQ(script_.MessageTexts(),
            std::vector<QString>{"Error accessing the file!\nThe file " + Path("fehlt/neu.log") +
                                 " cannot be created: The file or folder does not exist."});
}

TEST_F(EnglishReopenTest, ADiveThatCannotBeDecodedIsNamedInEnglish) {
  MemoryImage image{};
  const auto sample = sample::BundledSampleImage();
  std::copy(sample.begin(), sample.end(), image.begin());
  // The flag marks the entry as having a surface interval; the minutes set next are then decoded.
  // Both halves of 0xAA are 10, which is no decimal digit, so the byte cannot be BCD.
  image[kLogbookAreaFirst + entry::kFlags] |= entry::kHasIntervalBit;
  image[kLogbookAreaFirst + entry::kIntervalMinutes] = 0xAA;
  // Has to follow the changes to the entry: with the sample's old checksum the image would be
  // refused as a whole before the entry is decoded.
  StampChecksum(image);
  testing::WriteText(folder_.File("2026-12-21_11-30-00.bin"),
                     std::string(image.begin(), image.end()));
  testing::WriteText(folder_.File("2026-12-21_11-30-00.txt"),
                     "yaro-archive-record 1\ntransfer-time 2026-12-20 10:15:00\nend accepted\n");
  ChooseInTheDialog(folder_.File("2026-12-21_11-30-00.bin"));
  Reopen();
  EXPECT_EQ(script_.MessageTexts(),
            std::vector<QString>{
                "Logbook entry 8: surface interval minutes 0xAA is not a valid BCD number."});
}

class EnglishDiveListTest : public ::testing::Test {
 protected:
  // The dialog is made here and not as a ready member, so that the check for the translation comes
  // first. It needs no running program, just the sample transfer.
  void SetUp() override {
    ASSERT_TRUE(english_.Installed());
    dialog_ = std::make_unique<DiveListDialog>(nullptr);
    dialog_->ShowTransfer(testing::SampleTransfer());
    dialog_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog_.get()));
  }

  // Looks among the labels first, then among the buttons, as "cancelButton" needs. An unknown name
  // is recorded as a failure and gives an empty text, so the test goes on to its other captions.
  QString Text(const char* name) {
    if (auto* label = dialog_->findChild<QLabel*>(name)) {
      return label->text();
    }
    if (auto* button = dialog_->findChild<QPushButton*>(name)) {
      return button->text();
    }
    ADD_FAILURE() << "no control " << name;
    return {};
  }

  QListWidget& DiveList() { return *dialog_->findChild<QListWidget*>("diveList"); }

  EnglishTexts english_;
  std::unique_ptr<DiveListDialog> dialog_;
};

TEST_F(EnglishDiveListTest, ShowsItsCaptionsInEnglish) {
  EXPECT_EQ(Text("columnHeadingsLabel"), "No.    Date      Time      Depth  Dive time Interval");
  EXPECT_EQ(Text("diveCountCaption"), "Dives:");
  EXPECT_EQ(Text("totalDivesCaption"), "All dives:");
  EXPECT_EQ(Text("batteryCaption"), "Battery:");
  EXPECT_EQ(Text("unplugLabel"), "Please unplug the cable from the dive computer!");
  EXPECT_EQ(Text("cancelButton"), "Cancel");
}

// A logbook line keeps its width: the date DD.MM.YYYY and the regional separator, as in German.
TEST_F(EnglishDiveListTest, KeepsTheLinesAsInGerman) {
  // On an empty list item(0) is a null pointer, so the test has to stop here before the text is
  // read.
  ASSERT_GT(DiveList().count(), 0);
  EXPECT_EQ(DiveList().item(0)->text(), "08* 01.09.2024  12:20  08,40m   19min  00:04#");
}

TEST_F(EnglishDiveListTest, OffersTheMergeInEnglish) {
  // The entry is looked for by its English words; one left in German would count as not shown.
  const testing::MenuEntry entry =
      testing::RightClickLine(DiveList(), 1, "Merge with previous dive", false);
  EXPECT_TRUE(entry.shown);
}

TEST(EnglishProgressWindowTest, ShowsTheReceptionsStatusInEnglish) {
  const EnglishTexts english;
  ASSERT_TRUE(english.Installed());
  ProgressWindow window(nullptr);
  window.SetStatusText(CoreText(kReceivingText));
  EXPECT_EQ(window.findChild<QLabel*>("statusLabel")->text(),
            "    Receiving data from the Aladin!    ");
}

// The second line of a silent device, and its end when bytes come again.
TEST(EnglishProgressWindowTest, SaysASilenceBelowTheStatusUntilBytesCome) {
  const EnglishTexts english;
  ASSERT_TRUE(english.Installed());
  ProgressWindow window(nullptr);
  // A child of a hidden window is never visible in Qt. Without this call the first check would
  // pass for the wrong reason and the one after ShowSilence(true) would fail.
  window.show();
  const auto& line = *window.findChild<QLabel*>("silenceLabel");
  EXPECT_FALSE(line.isVisible());
  window.ShowSilence(true);
  EXPECT_TRUE(line.isVisible());
  EXPECT_EQ(line.text(), "No data for 5 seconds. Check the cable or cancel.");
  EXPECT_GE(line.width(), line.sizeHint().width()) << "the whole line shows";
  window.ShowSilence(false);
  EXPECT_FALSE(line.isVisible());
}

// One text of the core with the name its test gets, for example
// Texts/CoreTextTest.HasItsEnglish/NoPort. GoogleTest wants such names unique and made of letters,
// digits and underscores.
struct CoreTextCase {
  const char* name;
  MarkedText german;
};

class CoreTextTest : public ::testing::TestWithParam<CoreTextCase> {};

// A text the core changes loses its English; this shows which.
TEST_P(CoreTextTest, HasItsEnglish) {
  const EnglishTexts english;
  ASSERT_TRUE(english.Installed());
  // A text without a translation comes back in German, so being different from the German is the
  // proof. A text that reads the same in both languages would fail here and cannot join the list.
  const QString shown = TranslatedText(GetParam().german);
  EXPECT_FALSE(shown.isEmpty());
  EXPECT_NE(shown, QString::fromUtf8(GetParam().german.German()));
}

// Creates no EnglishTexts and so relies on German being installed, also after HasItsEnglish has
// run in the same process; the destructor of its object sees to that.
TEST_P(CoreTextTest, StaysGermanInGerman) {
  EXPECT_EQ(TranslatedText(GetParam().german), QString::fromUtf8(GetParam().german.German()));
}

// Both tests run for each text listed. A new text of the core is checked only once it is added
// here.
INSTANTIATE_TEST_SUITE_P(Texts, CoreTextTest,
                         ::testing::Values(CoreTextCase{"NoPort", kNoPortMessage},
                                           CoreTextCase{"NoLogFile", kNoLogFileMessage},
                                           CoreTextCase{"InvalidPath", kInvalidPathMessage},
                                           CoreTextCase{"PortBusy", kPortBusyMessage},
                                           CoreTextCase{"Communication", kCommunicationMessage},
                                           CoreTextCase{"InvalidImage", kInvalidImageMessage},
                                           CoreTextCase{"FileExists", kFileExistsMessage},
                                           CoreTextCase{"FileAccess", kFileAccessMessage},
                                           CoreTextCase{"ProfileCaption", kProfileCaption},
                                           CoreTextCase{"NoProfile", kNoProfileText},
                                           CoreTextCase{"NoDive", kNoDiveText},
                                           CoreTextCase{"StartTransfer", kStartTransferText},
                                           CoreTextCase{"Receiving", kReceivingText},
                                           CoreTextCase{"Silence", kSilenceText},
                                           CoreTextCase{"TimeAxis", kTimeAxisTitle},
                                           CoreTextCase{"DepthAxis", kDepthAxisTitle}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace yaro
