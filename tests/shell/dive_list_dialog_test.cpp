/*
 * Drives the dive list window through WriteLogbookFile and checks the list, the panel, the shared
 * state and the file on disk. WriteWith hands an action to the UiScript and then starts the
 * writer; the action runs in the open window and ends by leaving it through a button, a key or the
 * close box. The fixture, the dialog and the writer share state_, so a merge or a cancel can be
 * read there afterwards. What the window shows is copied into locals by the action and compared
 * after the return.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <functional>
#include <map>

#include "divelist/dive_merge.h"
#include "export/logbook_file.h"
#include "sample_transfer.h"
#include "shell/dive_list_dialog.h"
#include "shell/write_logbook_file.h"
#include "support/temp_folder.h"
#include "window_script.h"

namespace yaro {
namespace {

using testing::ReadBytes;
using testing::SampleTransfer;
using testing::TempFolder;
using testing::UiScript;

// The lines a diver reads in the list, with German regional settings.
const QString kDive8 = "08* 01.09.2024  12:20  08,40m   19min  00:04#";
// The last column is the interval since the dive before. Dive 8 starts at 12:20, 40 min after dive
// 7; 36 of them were dive 7 itself, which leaves the 00:04 above.
const QString kDive7 = "07* 01.09.2024  11:40  17,60m   36min  01:38";
// Dive 1 has no interval, but the blanks before that column stay, and the comparison is exact.
const QString kDive1 = "01  30.08.2024  10:05  18,40m   42min  ";
// Dive 8 merged into dive 7: 36 + 19 = 55 min and the greater depth of the two, with number, start
// and interval of dive 7.
const QString kMerged7 = "07* 01.09.2024  11:40  17,60m   55min  01:38";
const QString kSeparator = "---------------------------------------------";

class DiveListDialogTest : public ::testing::Test {
 protected:
  // Finds a control by its object name and type; a control of that name but another type counts as
  // missing. A fatal gtest assertion needs a function returning void, so the failure is recorded
  // and the exception keeps the caller from using a null pointer.
  template <typename T>
  T& Control(const char* name) {
    T* control = dialog_.findChild<T*>(name);
    if (control == nullptr) {
      ADD_FAILURE() << "no control " << name;
      throw std::runtime_error(name);
    }
    return *control;
  }
  QListWidget& DiveList() { return Control<QListWidget>("diveList"); }
  QString Label(const char* name) { return Control<QLabel>(name).text(); }

  QStringList Lines() {
    QStringList lines;
    for (int row = 0; row < DiveList().count(); ++row) {
      lines.push_back(DiveList().item(row)->text());
    }
    return lines;
  }

  void DoubleClick(int row) { testing::DoubleClickLine(DiveList(), row); }

  // Runs the writer; the action decides in the window.
  void WriteWith(const std::function<void()>& inWindow) {
    // Registered first, because the writer returns only after the window has been left. The check
    // of Done makes a test fail whose action has not run.
    script_.OnModal<DiveListDialog>([inWindow](DiveListDialog&) { inWindow(); });
    WriteLogbookFile(state_, dialog_);
    EXPECT_TRUE(script_.Done());
  }

  TempFolder folder_;
  // Declared before dialog_, which is given this object when it is built.
  SharedState state_ = SampleTransfer();
  DiveListDialog dialog_{state_, nullptr};
  UiScript script_;
};

TEST_F(DiveListDialogTest, ShowsTheNewestDiveFirstAndEndsWithTheSeparator) {
  QString caption;
  QStringList lines;
  WriteWith([&] {
    caption = dialog_.windowTitle();
    lines = Lines();
    Control<QPushButton>("cancelButton").click();
  });
  EXPECT_EQ(caption, "Neues Logbuch erstellen");
  // Eight dives and the separator. ASSERT, because the lines below index up to 8.
  ASSERT_EQ(lines.size(), 9);
  EXPECT_EQ(lines[0], kDive8);
  EXPECT_EQ(lines[1], kDive7);
  EXPECT_EQ(lines[7], kDive1);
  EXPECT_EQ(lines[8], kSeparator);
  EXPECT_EQ(state_.SeparatorDive, 1);
}

TEST_F(DiveListDialogTest, ThePanelShowsTheComputerAndTheTransfer) {
  std::map<std::string, QString> labels;
  WriteWith([&] {
    for (const char* name :
         {"modelLabel", "totalDivesLabel", "diveCountLabel", "profileCountLabel", "batteryLabel",
          "serialNumberLabel", "systemDateLabel", "deviceDateLabel", "logbookSerialNumberCaption",
          "logbookSerialNumberLabel", "serialNumberCaption"}) {
      labels[name] = Label(name);
    }
    Control<QPushButton>("cancelButton").click();
  });
  EXPECT_EQ(labels["modelLabel"], "Aladin Air X Nitrox");
  EXPECT_EQ(labels["totalDivesLabel"], "143");
  EXPECT_EQ(labels["diveCountLabel"], "8");
  EXPECT_EQ(labels["profileCountLabel"], "4");
  EXPECT_EQ(labels["batteryLabel"], "78%");
  EXPECT_EQ(labels["serialNumberLabel"], "03 47 21");
  // Only minutes are shown, so 2 min 20 s can look like three: 19:30:10 less 2:20 is 19:27:50.
  EXPECT_EQ(labels["systemDateLabel"], "02.09.2024  19:30");
  EXPECT_EQ(labels["deviceDateLabel"], "02.09.2024  19:27")
      << "the computer's clock is 2 min 20 s behind";
  // A missing label would already have failed in Control, so an empty text means that the label is
  // there and shows nothing.
  EXPECT_EQ(labels["logbookSerialNumberCaption"], "");
  EXPECT_EQ(labels["logbookSerialNumberLabel"], "");
  EXPECT_EQ(labels["serialNumberCaption"], "Aladin Serial #");
}

TEST_F(DiveListDialogTest, OpensWithOkFocusedSoThatEnterAccepts) {
  state_.LogFilePath = folder_.File("neu.log");
  bool okFocused = false;
  WriteWith([&] {
    QWidget* focused = dialog_.focusWidget();
    okFocused = focused == &Control<QPushButton>("okButton");
    // The key goes to whatever has the focus, as a real one would, so the file written below shows
    // that Enter alone accepts.
    QTest::keyClick(focused != nullptr ? focused : &dialog_, Qt::Key_Return);
  });
  EXPECT_TRUE(okFocused);
  EXPECT_FALSE(state_.ImageError);
  EXPECT_TRUE(std::filesystem::exists(folder_.File("neu.log")));
}

TEST_F(DiveListDialogTest, ADoubleClickMergesTheDiveIntoThePreviousOneAndRefillsTheList) {
  QStringList lines;
  QString diveCountLabel;
  WriteWith([&] {
    DoubleClick(0);
    lines = Lines();
    diveCountLabel = Label("diveCountLabel");
    Control<QPushButton>("cancelButton").click();
  });
  // Seven dives are left, plus the separator, so dive 1 moves up from row 7 to row 6.
  ASSERT_EQ(lines.size(), 8);
  EXPECT_EQ(lines[0], kMerged7);
  EXPECT_EQ(lines[6], kDive1);
  EXPECT_EQ(lines[7], kSeparator);
  EXPECT_EQ(diveCountLabel, "8") << "the panel keeps the count from before the merge";
  EXPECT_EQ(state_.DiveCount, 7);
}

struct NoMergeCase {
  const char* name;
  int row;  // -1: nothing selected
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second
// ::testing::Test base beside the fixture's.
class NoMergeTest : public DiveListDialogTest, public ::testing::WithParamInterface<NoMergeCase> {};

TEST_P(NoMergeTest, LeavesTheDivesAndTheListAsTheyWere) {
  const SharedState before = state_;
  QStringList shown;
  QStringList after;
  WriteWith([&] {
    shown = Lines();
    if (GetParam().row >= 0) {
      DoubleClick(GetParam().row);
    } else {
      // A real double-click would select the line it hits, so the signal is sent by hand. It
      // carries the item of row 3, yet without a selection nothing may change.
      DiveList().clearSelection();
      emit DiveList().itemDoubleClicked(DiveList().item(3));
    }
    after = Lines();
    Control<QPushButton>("cancelButton").click();
  });
  EXPECT_EQ(after, shown);
  EXPECT_EQ(state_.DiveCount, before.DiveCount);
  EXPECT_EQ(state_.LogbookTable, before.LogbookTable);
  EXPECT_EQ(state_.ProfileCount, before.ProfileCount);
}

// Row r shows dive 8 - r: row 1 is dive 7 with its interval of 01:38, row 7 is dive 1, which has
// no dive before it, and row 8 is the separator.
INSTANTIATE_TEST_SUITE_P(Lines, NoMergeTest,
                         ::testing::Values(NoMergeCase{"TheSeparator", 8},
                                           NoMergeCase{"DiveOne", 7},
                                           NoMergeCase{"AnIntervalOfAnHourAndMore", 1},
                                           NoMergeCase{"NothingSelected", -1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CancelCase {
  const char* name;
  // Takes the dialog as an argument, because the table is built before a fixture with its dialog
  // exists.
  std::function<void(DiveListDialog&)> cancel;
};

class CancelTest : public DiveListDialogTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(CancelTest, SetsImageErrorAndWritesNothing) {
  // A path that could be written, so that the folder stays empty because of the cancel alone.
  state_.LogFilePath = folder_.File("neu.log");
  WriteWith([this] { GetParam().cancel(dialog_); });
  EXPECT_TRUE(state_.ImageError);
  EXPECT_FALSE(state_.FileError);
  EXPECT_TRUE(folder_.Names().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, CancelTest,
    ::testing::Values(CancelCase{"Abbruch",
                                 [](DiveListDialog& dialog) {
                                   dialog.findChild<QPushButton*>("cancelButton")->click();
                                 }},
                      CancelCase{
                          "Escape",
                          [](DiveListDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); }},
                      CancelCase{"CloseBox", [](DiveListDialog& dialog) { dialog.close(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DiveListDialogTest, OkWritesTheMergedDivesToTheFile) {
  state_.LogFilePath = folder_.File("neu.log");
  SharedState merged = state_;
  // The expected bytes come from the same merge made on a copy without the window.
  ASSERT_EQ(MergeDive(merged, 8), MergeResult::Merged);
  WriteWith([this] {
    DoubleClick(0);
    Control<QPushButton>("okButton").click();
  });
  EXPECT_FALSE(state_.ImageError);
  EXPECT_FALSE(state_.FileError);
  const std::vector<std::uint8_t> file = ReadBytes(folder_.File("neu.log"));
  EXPECT_EQ(file, LogbookFileBytes(merged));
  ASSERT_GE(file.size(), 12u);
  // The count is stored low byte first: 7 + 256 * 0 = 7.
  EXPECT_EQ(file[6] + 256 * file[7], 7) << "the header counts the merged dives";
}

TEST_F(DiveListDialogTest, AMissingFolderSetsFileErrorAndTheNextTransferShowsOnlyItsDives) {
  // The folder "fehlt" does not exist and is not created by the writer. The window was accepted,
  // so only FileError is set.
  state_.LogFilePath = folder_.File("fehlt/neu.log");
  WriteWith([this] { Control<QPushButton>("okButton").click(); });
  EXPECT_TRUE(state_.FileError);
  EXPECT_FALSE(state_.ImageError);

  // A second image of the same computer, after two dives have been merged away meanwhile.
  SharedState second = SampleTransfer();
  ASSERT_EQ(MergeDive(second, 8), MergeResult::Merged);
  // Assigned into state_, since dialog_ works on that object. This also replaces the path of the
  // first run, so the new path has to be set afterwards.
  state_ = second;
  state_.LogFilePath = folder_.File("neu.log");
  QStringList lines;
  WriteWith([&] {
    lines = Lines();
    Control<QPushButton>("okButton").click();
  });
  // The same dialog is shown a second time: seven dives and the separator. Had the 9 lines of the
  // first run stayed, there would be 17, with two separators.
  EXPECT_EQ(lines.size(), 8);
  EXPECT_EQ(lines.count(kSeparator), 1);
  EXPECT_TRUE(std::filesystem::exists(folder_.File("neu.log")));
}

}  // namespace
}  // namespace yaro
