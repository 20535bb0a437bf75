/*
 * Drives the dive list window with simulated keys and clicks and checks its lines, its panel, the
 * merges and the logbook file that comes out of it. A test hands an action to ShowWith or
 * WriteWith; both go through RunWith, which arranges for the action to run in the open window,
 * starts the front end and waits for its outcome. What the action sees is copied into local
 * variables and checked once the window has closed. One dialog serves all runs of a test, and
 * transfer_ is overwritten by each run, so a test that needs the unmerged dives must copy them
 * first.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>

#include "desktop/dive_list_dialog.h"
#include "desktop/dive_list_front_end.h"
#include "divelist/dive_merge.h"
#include "export/logbook_file.h"
#include "image/image_check.h"
#include "sample_image.h"
#include "sample_image_builder.h"
#include "support/sample_transfer.h"
#include "support/temp_folder.h"
#include "window_script.h"

namespace yaro {
namespace {

using testing::ReadBytes;
using testing::SampleImage;
using testing::SampleTransfer;
using testing::TempFolder;
using testing::UiScript;

// The lines a diver reads in the list, with German regional settings.
const QString kDive8 = "08* 01.09.2024  12:20  08,40m   19min  00:04#";
// The last column is the time at the surface since the dive before. Dive 7 began at 11:40 and
// lasted 36 minutes, to 12:16; dive 8 began at 12:20, which gives its 00:04.
const QString kDive7 = "07* 01.09.2024  11:40  17,60m   36min  01:38";
// Dive 1 has no dive before it, so its interval is blank. The blanks at the end belong to the line
// and must stay.
const QString kDive1 = "01  30.08.2024  10:05  18,40m   42min  ";
// Dive 8 merged into dive 7: the dive times add up, 36 + 19 = 55 minutes, without the 4 minutes at
// the surface. The start, the interval and the greater depth, 17,60m against 08,40m, are those of
// dive 7.
const QString kMerged7 = "07* 01.09.2024  11:40  17,60m   55min  01:38";
const QString kSeparator = "---------------------------------------------";
const QString kMergeEntry = "Mit vorigem Tauchgang zusammenfassen";

// The helpers are public because the table of merge ways takes the addresses of some of them
// outside the class.
class DiveListDialogTest : public ::testing::Test {
 public:
  template <typename T>
  T& Control(const char* name) {
    T* control = dialog_.findChild<T*>(name);
    // Reports the name and then throws, so that a misspelt control ends the action and no
    // reference is ever made from a null pointer.
    if (control == nullptr) {
      ADD_FAILURE() << "no control " << name;
      throw std::runtime_error(name);
    }
    return *control;
  }
  QListWidget& DiveList() { return Control<QListWidget>("diveList"); }
  QString Label(const char* name) { return Control<QLabel>(name).text(); }

  // Copies the texts, since a merge refills the list and the comparisons come after the window has
  // closed.
  QStringList Lines() {
    QStringList lines;
    for (int row = 0; row < DiveList().count(); ++row) {
      lines.push_back(DiveList().item(row)->text());
    }
    return lines;
  }

  void DoubleClick(int row) { testing::DoubleClickLine(DiveList(), row); }

  // The line clicked, then Ctrl+M pressed in the list, without the context menu.
  void ClickAndPressCtrlM(int row) {
    QListWidgetItem* item = DiveList().item(row);
    // visualItemRect gives coordinates of the viewport, so the click must go to the viewport. The
    // key goes to the list itself, which handles the keyboard.
    QTest::mouseClick(DiveList().viewport(), Qt::LeftButton, {},
                      DiveList().visualItemRect(item).center());
    QTest::keyClick(&DiveList(), Qt::Key_M, Qt::ControlModifier);
  }

  // With choose false the menu is only looked at; the returned entry tells whether it was shown,
  // enabled and with which shortcut.
  testing::MenuEntry MergeEntry(int row, bool choose) {
    return testing::RightClickLine(DiveList(), row, kMergeEntry, choose);
  }

  void ChooseMergeEntry(int row) { EXPECT_TRUE(MergeEntry(row, true).shown) << "no menu entry"; }

  // Runs the sequence on the image into the files, the list open until the diver has answered;
  // the action decides in the window. The transfer takes the dives as the list left them.
  TransferOutcome RunWith(const MemoryImage& image, const LocalDateTime& transferTime,
                          const TransferFiles& files, const std::function<void()>& inWindow) {
    // Must come before Start, which opens the window. The action is captured by value, so the
    // script holds a copy of its own.
    script_.OnModal<DiveListDialog>([inWindow](DiveListDialog&) { inWindow(); });
    DiveListFrontEnd frontEnd(dialog_);
    std::optional<TransferOutcome> outcome;
    // Connected before Start so that the end cannot be missed. Until the signal comes the outcome
    // stays empty, which is what the wait below looks at.
    QObject::connect(&frontEnd, &DiveListFrontEnd::ended,
                     [&outcome](const TransferOutcome& end) { outcome = end; });
    NothingArchived nothing;
    frontEnd.Start(image, transferTime, files, {}, nothing);
    // Waits ten seconds longer than the script's own limit, so that the script gives up first and
    // this wait is only the last resort.
    EXPECT_TRUE(QTest::qWaitFor([&outcome] { return outcome.has_value(); },
                                UiScript::kGiveUpMilliseconds + 10000))
        << "the list was never answered";
    EXPECT_TRUE(script_.Done());
    // Fetched after a cancelled list as well, so a test can merge, press cancel and still examine
    // the merged dives.
    transfer_ = frontEnd.Transfer();
    // If no answer came, the failure is already reported and a default outcome lets the test run
    // to its end.
    return outcome.value_or(TransferOutcome{});
  }

  // Shows the transfer's dive list; the action decides in the window.
  DiveListResult ShowWith(const std::function<void()>& inWindow) {
    const TransferOutcome outcome =
        RunWith(transfer_.image, transfer_.transferTime, {"", ""}, inWindow);
    // Every end other than Listed becomes Cancelled here, so a test that needs to tell the ends
    // apart uses the full outcome from WriteWith.
    return outcome.end == TransferEnd::Listed ? DiveListResult::Accepted
                                              : DiveListResult::Cancelled;
  }

  // Runs the transfer sequence on the image into the file at path; the action decides in the
  // window.
  TransferOutcome WriteWith(const MemoryImage& image, const std::string& path,
                            const std::function<void()>& inWindow) {
    // Uses the sample's fixed transfer time, the one transfer_ starts with, so that the file can
    // be compared byte for byte with one built from transfer_.
    return RunWith(image, sample::kTransferTime, {path, ""}, inWindow);
  }

  TempFolder folder_;
  UnpackedTransfer transfer_ = SampleTransfer();
  DiveListDialog dialog_{nullptr};
  // Declared after the dialog and therefore destroyed before it.
  UiScript script_;
};

TEST_F(DiveListDialogTest, ShowsTheNewestDiveFirstAndEndsWithTheSeparator) {
  QString caption;
  QStringList lines;
  ShowWith([&] {
    caption = dialog_.windowTitle();
    lines = Lines();
    Control<QPushButton>("cancelButton").click();
  });
  EXPECT_EQ(caption, "Neues Logbuch erstellen");
  // Eight dives and the separator. The test stops here on any other count, as the lines are then
  // read by fixed index.
  ASSERT_EQ(lines.size(), 9);
  EXPECT_EQ(lines[0], kDive8);
  EXPECT_EQ(lines[1], kDive7);
  EXPECT_EQ(lines[7], kDive1);
  EXPECT_EQ(lines[8], kSeparator) << "the separator closes the list, after dive 1";
}

// The separator closes the list and is no dive: from dive 1's line, neither the keys nor a click
// reach it, and the selection stays on dive 1.
struct SeparatorWayCase {
  const char* name;
  std::function<void(QListWidget&)> tryToReach;
};

class SeparatorTest : public DiveListDialogTest,
                      public ::testing::WithParamInterface<SeparatorWayCase> {};

TEST_P(SeparatorTest, IsNeitherSelectedNorFocused) {
  // The newest dive comes first: of eight dives, dive n is in row 8 - n, so dive 1 is in row 7 and
  // the separator follows in row 8.
  constexpr int kRowDive1 = 7;
  constexpr int kRowSeparator = 8;
  QList<int> selectedRows;
  int currentRow = -1;
  ShowWith([&] {
    QListWidget& list = DiveList();
    list.setFocus();
    // Starts on the line directly above the separator, where a single step down would already
    // reach it.
    list.setCurrentRow(kRowDive1);
    GetParam().tryToReach(list);
    // Qt keeps the selection and the current row apart, and one can move without the other, so
    // both are recorded.
    for (const QListWidgetItem* item : list.selectedItems()) {
      selectedRows.push_back(list.row(item));
    }
    currentRow = list.currentRow();
    Control<QPushButton>("cancelButton").click();
  });
  EXPECT_EQ(selectedRows, QList<int>{kRowDive1});
  EXPECT_EQ(currentRow, kRowDive1);
  EXPECT_NE(currentRow, kRowSeparator);
}

void ClickSeparator(QListWidget& list, Qt::MouseButton button) {
  // Takes the last line, whatever the number of dives, and clicks its centre in the viewport's
  // coordinates.
  QListWidgetItem* separator = list.item(list.count() - 1);
  QTest::mouseClick(list.viewport(), button, {}, list.visualItemRect(separator).center());
}

// The double-click on the separator is no double-click on the dive selected before.
TEST_F(DiveListDialogTest, ADoubleClickOnTheSeparatorMergesNothing) {
  QStringList shown;
  QStringList afterDoubleClick;
  ShowWith([&] {
    // Row 0 is a line that can be merged. If the double-click acted on the selected dive instead
    // of the line under the mouse, the list would get shorter.
    DiveList().setCurrentRow(0);
    shown = Lines();
    DoubleClick(DiveList().count() - 1);
    afterDoubleClick = Lines();
    Control<QPushButton>("cancelButton").click();
  });
  EXPECT_EQ(afterDoubleClick, shown);
  // The dialog keeps its own list of merges, which must stay empty along with the unchanged lines.
  EXPECT_TRUE(dialog_.Merges().empty());
}

// ADash is there because typing a character in a Qt list jumps to the next line that starts with
// it, and the separator starts with a dash. The other keys would move to the last line or towards
// it.
INSTANTIATE_TEST_SUITE_P(
    Ways, SeparatorTest,
    ::testing::Values(
        SeparatorWayCase{"Down", [](QListWidget& l) { QTest::keyClick(&l, Qt::Key_Down); }},
        SeparatorWayCase{"End", [](QListWidget& l) { QTest::keyClick(&l, Qt::Key_End); }},
        SeparatorWayCase{
            "CtrlEnd",
            [](QListWidget& l) { QTest::keyClick(&l, Qt::Key_End, Qt::ControlModifier); }},
        SeparatorWayCase{"PageDown", [](QListWidget& l) { QTest::keyClick(&l, Qt::Key_PageDown); }},
        SeparatorWayCase{"ADash", [](QListWidget& l) { QTest::keyClick(&l, Qt::Key_Minus); }},
        SeparatorWayCase{"AClick", [](QListWidget& l) { ClickSeparator(l, Qt::LeftButton); }},
        SeparatorWayCase{"ARightClick",
                         [](QListWidget& l) { ClickSeparator(l, Qt::RightButton); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DiveListDialogTest, ThePanelShowsTheComputerAndTheTransfer) {
  std::map<std::string, QString> labels;
  ShowWith([&] {
    // All the names looked up below have to be in this list. The map gives an empty text for an
    // unknown name, so the two checks for an empty label would pass without having read anything.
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
  EXPECT_EQ(labels["systemDateLabel"], "02.09.2024  19:30");
  // From 19:30:00, 2 min 20 s back is 19:27:40. The seconds are cut off and not rounded, which
  // would show 19:28.
  EXPECT_EQ(labels["deviceDateLabel"], "02.09.2024  19:27")
      << "the computer's clock is 2 min 20 s behind";
  EXPECT_EQ(labels["logbookSerialNumberCaption"], "");
  EXPECT_EQ(labels["logbookSerialNumberLabel"], "");
  EXPECT_EQ(labels["serialNumberCaption"], "Aladin Serial #");
}

TEST_F(DiveListDialogTest, OpensWithOkFocusedSoThatEnterAccepts) {
  bool okFocused = false;
  const TransferOutcome outcome = WriteWith(SampleImage(), folder_.File("neu.log"), [&] {
    QWidget* focused = dialog_.focusWidget();
    okFocused = focused == &Control<QPushButton>("okButton");
    // Sends Enter to the control that has the focus, as a keyboard would, and to the dialog if
    // none has it, since a key cannot be sent to a null widget.
    QTest::keyClick(focused != nullptr ? focused : &dialog_, Qt::Key_Return);
  });
  EXPECT_TRUE(okFocused);
  EXPECT_EQ(outcome.end, TransferEnd::Written);
  EXPECT_TRUE(std::filesystem::exists(folder_.File("neu.log")));
}

struct MergeWayCase {
  const char* name;
  // A pointer to a fixture method taking the row, so that the three ways of merging run through
  // the same test and must have the same result.
  void (DiveListDialogTest::*merge)(int row);
};

class MergeWayTest : public DiveListDialogTest,
                     public ::testing::WithParamInterface<MergeWayCase> {};

TEST_P(MergeWayTest, MergesTheDiveIntoThePreviousOneAndRefillsTheListAndThePanel) {
  QStringList lines;
  QString diveCountLabel;
  int selectedRow = -1;
  ShowWith([&] {
    (this->*GetParam().merge)(0);
    lines = Lines();
    diveCountLabel = Label("diveCountLabel");
    selectedRow = DiveList().currentRow();
    Control<QPushButton>("cancelButton").click();
  });
  // Seven dives and the separator. Dive 1 has therefore moved up from row 7 to row 6.
  ASSERT_EQ(lines.size(), 8);
  EXPECT_EQ(lines[0], kMerged7);
  EXPECT_EQ(lines[6], kDive1);
  EXPECT_EQ(lines[7], kSeparator);
  EXPECT_EQ(diveCountLabel, "7") << "the panel counts the dives the list now shows";
  EXPECT_EQ(selectedRow, 0) << "the merged dive keeps the line";
  // The window was left with cancel, yet the merge is still in the transfer: cancelling ends the
  // list but does not undo what was merged in it.
  EXPECT_EQ(transfer_.logbook.diveCount, 7);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, MergeWayTest,
    ::testing::Values(MergeWayCase{"DoubleClick", &DiveListDialogTest::DoubleClick},
                      MergeWayCase{"CtrlM", &DiveListDialogTest::ClickAndPressCtrlM},
                      MergeWayCase{"ContextMenu", &DiveListDialogTest::ChooseMergeEntry}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DiveListDialogTest, TheMergeEntryNamesItsShortcutBesideTheProfileEntry) {
  testing::MenuEntry merge;
  testing::MenuEntry profile;
  ShowWith([&] {
    // Neither menu entry is chosen, so both menus open on the same unmerged list.
    merge = MergeEntry(0, false);
    profile = testing::RightClickLine(DiveList(), 0, "Profil anzeigen", false);
    Control<QPushButton>("cancelButton").click();
  });
  EXPECT_TRUE(merge.shown);
  EXPECT_TRUE(merge.enabled);
  EXPECT_EQ(merge.shortcut, QKeySequence(Qt::CTRL | Qt::Key_M));
  EXPECT_TRUE(profile.shown) << "the profile entry stays in the same menu";
}

// By keyboard alone: the newest line chosen with the arrow keys, Ctrl+M, Shift+Tab to OK, Enter.
TEST_F(DiveListDialogTest, MergedByKeyboardAndAcceptedWithEnterTheFileHoldsTheMergedDives) {
  // The expected file is built without the window, by merging dive 8 in a copy. The copy has to be
  // made before the run, which replaces transfer_.
  UnpackedTransfer merged = transfer_;
  ASSERT_EQ(MergeDive(merged.logbook, 8), MergeResult::Merged);
  bool okFocused = false;
  const TransferOutcome outcome = WriteWith(SampleImage(), folder_.File("neu.log"), [&] {
    DiveList().setFocus();
    // Down and then Up ends on the first line, both if no line was current before and if the first
    // one was.
    QTest::keyClick(&DiveList(), Qt::Key_Down);
    QTest::keyClick(&DiveList(), Qt::Key_Up);
    QTest::keyClick(&DiveList(), Qt::Key_M, Qt::ControlModifier);
    // The widget in focus is asked for again at every key, because this one moves the focus away
    // from the list.
    QTest::keyClick(dialog_.focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    okFocused = dialog_.focusWidget() == &Control<QPushButton>("okButton");
    QTest::keyClick(dialog_.focusWidget(), Qt::Key_Return);
  });
  EXPECT_TRUE(okFocused) << "Shift+Tab from the list reaches OK";
  EXPECT_EQ(outcome.end, TransferEnd::Written);
  // Compares the whole file, so a merge that reached only the lines on the screen would be
  // noticed.
  EXPECT_EQ(ReadBytes(folder_.File("neu.log")), LogbookFileBytes(DecodeTransfer(merged)));
}

struct NoMergeCase {
  const char* name;
  int row;  // -1: nothing selected
};

class NoMergeTest : public DiveListDialogTest, public ::testing::WithParamInterface<NoMergeCase> {};

// Neither the double-click nor Ctrl+M merges there, and the menu offers the entry disabled.
TEST_P(NoMergeTest, LeavesTheDivesAndTheListAsTheyWere) {
  // A copy, since the run replaces transfer_ with the dives as the list left them.
  const UnpackedLogbook before = transfer_.logbook;
  QStringList shown;
  QStringList afterDoubleClick;
  QStringList afterCtrlM;
  testing::MenuEntry entry;
  ShowWith([&] {
    shown = Lines();
    if (GetParam().row >= 0) {
      DoubleClick(GetParam().row);
      afterDoubleClick = Lines();
      // Tries to choose the entry although it should be disabled, so a merge started from the menu
      // would show up in the comparisons below.
      entry = MergeEntry(GetParam().row, true);
    } else {
      DiveList().clearSelection();
      // A real double-click would first select the line under the mouse. Sending the signal
      // directly reaches the handler with nothing selected.
      emit DiveList().itemDoubleClicked(DiveList().item(3));
      afterDoubleClick = Lines();
      // Filled in by hand with the values the checks below expect, so that they hold for this case
      // too, which opens no menu.
      entry = {true, kMergeEntry, false, {}};  // no line to open a menu on
    }
    QTest::keyClick(&DiveList(), Qt::Key_M, Qt::ControlModifier);
    afterCtrlM = Lines();
    Control<QPushButton>("cancelButton").click();
  });
  EXPECT_EQ(afterDoubleClick, shown);
  EXPECT_EQ(afterCtrlM, shown);
  EXPECT_TRUE(entry.shown);
  EXPECT_FALSE(entry.enabled);
  EXPECT_EQ(transfer_.logbook.diveCount, before.diveCount);
  // The table is compared besides the counts, because entries could change while the number of
  // dives stays the same.
  EXPECT_EQ(transfer_.logbook.logbookTable, before.logbookTable);
  EXPECT_EQ(transfer_.logbook.profileCount, before.profileCount);
}

// Dive 1 in row 7 has no dive before it to merge with. Row 1 is dive 7, whose interval of 01:38 is
// too long, whereas dive 8 with 00:04 can be merged.
INSTANTIATE_TEST_SUITE_P(Lines, NoMergeTest,
                         ::testing::Values(NoMergeCase{"TheSeparator", 8},
                                           NoMergeCase{"DiveOne", 7},
                                           NoMergeCase{"AnIntervalOfAnHourAndMore", 1},
                                           NoMergeCase{"NothingSelected", -1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CancelCase {
  const char* name;
  std::function<void(DiveListDialog&)> cancel;
};

class CancelTest : public DiveListDialogTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(CancelTest, CancelsTheTransferAndWritesNothing) {
  const TransferOutcome outcome =
      WriteWith(SampleImage(), folder_.File("neu.log"), [this] { GetParam().cancel(dialog_); });
  EXPECT_EQ(outcome.end, TransferEnd::ListCancelled);
  // The folder must be entirely empty, so a started or temporary file would count as a failure
  // too.
  EXPECT_TRUE(folder_.Names().empty());
}

// The button, the key and closing the window reach the dialog by different routes, but all must
// give the same end, ListCancelled.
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
  UnpackedTransfer merged = transfer_;
  ASSERT_EQ(MergeDive(merged.logbook, 8), MergeResult::Merged);
  const TransferOutcome outcome = WriteWith(SampleImage(), folder_.File("neu.log"), [this] {
    DoubleClick(0);
    Control<QPushButton>("okButton").click();
  });
  EXPECT_EQ(outcome.end, TransferEnd::Written);
  const std::vector<std::uint8_t> file = ReadBytes(folder_.File("neu.log"));
  EXPECT_EQ(file, LogbookFileBytes(DecodeTransfer(merged)));
  // Makes sure that the bytes read next exist, as an index past the end of a vector is undefined.
  ASSERT_GE(file.size(), 12u);
  // The count is stored in two bytes with the low one first: 7 and 0 give 7 + 256 * 0 = 7.
  EXPECT_EQ(file[6] + 256 * file[7], 7) << "the header counts the merged dives";
}

// The sample without its newest dive: the computer's logbook before the trip's last dive.
MemoryImage SampleWithoutTheNewestDive() {
  MemoryImage image = SampleImage();
  const auto area = image.begin() + kLogbookAreaFirst;
  // Entries are stored newest first, so moving all of them up by one place overwrites the newest.
  // Copying forwards is right for this overlap, because the target lies before the source.
  std::copy(area + kEntrySize, area + kEntryCount * kEntrySize, area);
  // After the move the last entry is there twice; its old place is cleared so that the oldest one
  // does not appear again.
  std::fill(area + (kEntryCount - 1) * kEntrySize, area + kEntryCount * kEntrySize, 0);
  // Has to come last, when the entries are final, or the image would fail its check before the
  // list is shown.
  StampChecksum(image);
  return image;
}

TEST_F(DiveListDialogTest, AMissingFolderIsFileNotCreatedAndTheNextTransferShowsOnlyItsDives) {
  // The diver accepts, but the folder is missing, so the run ends without a file. The same dialog,
  // already filled once, is then used for the second run.
  EXPECT_EQ(WriteWith(SampleImage(), folder_.File("fehlt/neu.log"),
                      [this] { Control<QPushButton>("okButton").click(); })
                .end,
            TransferEnd::FileNotCreated);

  // A second image of the same computer, with one dive fewer.
  QStringList lines;
  const TransferOutcome outcome =
      WriteWith(SampleWithoutTheNewestDive(), folder_.File("neu.log"), [&] {
        lines = Lines();
        Control<QPushButton>("okButton").click();
      });
  EXPECT_EQ(outcome.end, TransferEnd::Written);
  // Seven dives and one separator. Had the nine lines of the first run stayed, there would be 17,
  // with two separators among them.
  EXPECT_EQ(lines.size(), 8);
  EXPECT_EQ(lines.count(kSeparator), 1);
  EXPECT_TRUE(std::filesystem::exists(folder_.File("neu.log")));
}

}  // namespace
}  // namespace yaro
