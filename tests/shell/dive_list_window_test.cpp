/*
 * Operates the dive list window TForm4 while WriteLogbookFile has it open, so the list is tested
 * together with the writing that follows it. An action handed to WriteWith clicks, types or reads
 * in the modal window and has to end it, or the writer cannot return. The fixture's SharedState
 * links the steps: the sample transfer fills it, the window merges dives in it, and the tests read
 * its counts and error flags afterwards. Texts from the window are copied to local variables
 * inside the action and compared once the writer is back.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <functional>
#include <map>

#include "decoding/device_clock.h"
#include "divelist/dive_merge.h"
#include "export/logbook_file.h"
#include "sample_image.h"
#include "sample_image_builder.h"
#include "shell/computer_info_window.h"
#include "shell/write_logbook_file.h"
#include "support/temp_folder.h"
#include "transfer/image_check.h"
#include "transfer/unpack.h"
#include "window_script.h"

namespace yaro {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::UiScript;

// The sample's week-end trip of eight dives, as a transfer leaves it before the dive list.
SharedState SampleTransfer() {
  SharedState state;
  const auto image = sample::BundledSampleImage();
  std::copy(image.begin(), image.end(), state.ImageBuffer.begin());
  // A constant instead of the current time, because the panel test compares exact times.
  state.TransferTime = sample::kTransferTime;
  CheckImage(state);
  // EXPECT and not ASSERT, since a fatal assertion returns without a value and does not compile in
  // a function that returns a SharedState.
  EXPECT_FALSE(state.ImageError);
  UnpackImage(state);
  ComputeClockOffset(state);
  return state;
}

// The lines a diver reads in the list, with German regional settings.
const QString kDive8 = "08* 01.09.2024  12:20  08,40m   19min  00:04#";
const QString kDive7 = "07* 01.09.2024  11:40  17,60m   36min  01:38";
// The first dive has no interval, yet its line keeps the two blanks before that column; the
// comparison is exact, so they count.
const QString kDive1 = "01  30.08.2024  10:05  18,40m   42min  ";
// Dives 7 and 8 as one: 36 + 19 = 55 min, without the 4 min at the surface between 12:16 and
// 12:20. Start, depth and interval read as in dive 7.
const QString kMerged7 = "07* 01.09.2024  11:40  17,60m   55min  01:38";
const QString kSeparator = "---------------------------------------------";

class DiveListWindowTest : public ::testing::Test {
 protected:
  // Finds a child by type and object name. A reference cannot be empty, so a missing control is
  // reported by name and the exception keeps the null pointer from being dereferenced.
  template <typename T>
  T& Control(const char* name) {
    T* control = form_.findChild<T*>(name);
    if (control == nullptr) {
      ADD_FAILURE() << "no control " << name;
      throw std::runtime_error(name);
    }
    return *control;
  }
  QListWidget& ListBox1() { return Control<QListWidget>("ListBox1"); }
  QString Label(const char* name) { return Control<QLabel>(name).text(); }

  // The separator is a row like the others, so the result has one line more than there are dives.
  QStringList Lines() {
    QStringList lines;
    for (int row = 0; row < ListBox1().count(); ++row) {
      lines.push_back(ListBox1().item(row)->text());
    }
    return lines;
  }

  void DoubleClick(int row) { testing::DoubleClickLine(ListBox1(), row); }

  // Runs the writer; the action decides in the window.
  void WriteWith(const std::function<void()>& inWindow) {
    // Registered before the writer runs, because the modal window holds up WriteLogbookFile until
    // it is closed. Local variables that the action captures by reference are still alive then.
    script_.OnModal<TForm4>([inWindow](TForm4&) { inWindow(); });
    WriteLogbookFile(state_, form_);
    EXPECT_TRUE(script_.Done());
  }

  TempFolder folder_;
  SharedState state_ = SampleTransfer();
  // Declared after state_, which its constructor needs; members are initialised in the order of
  // their declaration. The one window serves each WriteWith of a test.
  TForm4 form_{state_, nullptr};
  UiScript script_;
};

TEST_F(DiveListWindowTest, ShowsTheNewestDiveFirstAndEndsWithTheSeparator) {
  QString caption;
  QStringList lines;
  WriteWith([&] {
    caption = form_.windowTitle();
    lines = Lines();
    Control<QPushButton>("Button2").click();
  });
  EXPECT_EQ(caption, "Neues Logbuch erstellen");
  // Fatal, because the lines are indexed next. Eight dives and the separator make nine, and dive n
  // stands in row 8 - n: dive 8 in row 0, dive 1 in row 7.
  ASSERT_EQ(lines.size(), 9);
  EXPECT_EQ(lines[0], kDive8);
  EXPECT_EQ(lines[1], kDive7);
  EXPECT_EQ(lines[7], kDive1);
  EXPECT_EQ(lines[8], kSeparator);
  EXPECT_EQ(state_.SeparatorDive, 1);
}

TEST_F(DiveListWindowTest, ThePanelShowsTheComputerAndTheTransfer) {
  std::map<std::string, QString> labels;
  WriteWith([&] {
    for (const char* name : {"Label2", "Label4", "Label9", "Label6", "Label8", "Label17", "Label11",
                             "Label13", "Label18", "Label19", "Label16"}) {
      labels[name] = Label(name);
    }
    Control<QPushButton>("Button2").click();
  });
  EXPECT_EQ(labels["Label2"], "Aladin Air X Nitrox");
  EXPECT_EQ(labels["Label4"], "143");
  EXPECT_EQ(labels["Label9"], "8");
  EXPECT_EQ(labels["Label6"], "4");
  EXPECT_EQ(labels["Label8"], "78%");
  EXPECT_EQ(labels["Label17"], "03 47 21");
  EXPECT_EQ(labels["Label11"], "02.09.2024  19:30");
  // The minutes are cut off, not rounded: 19:30:00 less 2 min 20 s, for example, is 19:27:40 and
  // reads 19:27.
  EXPECT_EQ(labels["Label13"], "02.09.2024  19:27") << "the computer's clock is 2 min 20 s behind";
  EXPECT_EQ(labels["Label18"], "");
  EXPECT_EQ(labels["Label19"], "");
  EXPECT_EQ(labels["Label16"], "Aladin Serial #");
}

TEST_F(DiveListWindowTest, OpensWithOkFocusedSoThatEnterAccepts) {
  state_.LogFilePath = folder_.File("neu.log");
  bool okFocused = false;
  WriteWith([&] {
    QWidget* focused = form_.focusWidget();
    okFocused = focused == &Control<QPushButton>("Button1");
    // The key goes to whatever has the focus rather than straight to Button1, so the file appears
    // only if Return really accepts from there. Without a focus the window itself gets the key.
    QTest::keyClick(focused != nullptr ? focused : &form_, Qt::Key_Return);
  });
  EXPECT_TRUE(okFocused);
  EXPECT_FALSE(state_.ImageError);
  EXPECT_TRUE(std::filesystem::exists(folder_.File("neu.log")));
}

TEST_F(DiveListWindowTest, ADoubleClickMergesTheDiveIntoThePreviousOneAndRefillsTheList) {
  QStringList lines;
  QString diveCountLabel;
  WriteWith([&] {
    DoubleClick(0);
    lines = Lines();
    diveCountLabel = Label("Label9");
    Control<QPushButton>("Button2").click();
  });
  ASSERT_EQ(lines.size(), 8);
  EXPECT_EQ(lines[0], kMerged7);
  EXPECT_EQ(lines[6], kDive1);
  EXPECT_EQ(lines[7], kSeparator);
  EXPECT_EQ(diveCountLabel, "8") << "the panel keeps the count from before the merge";
  // Button2 gives up the writing but does not undo the merge: the state keeps seven dives.
  EXPECT_EQ(state_.DiveCount, 7);
}

struct NoMergeCase {
  const char* name;
  int row;  // -1: nothing selected
};

class NoMergeTest : public DiveListWindowTest, public ::testing::WithParamInterface<NoMergeCase> {};

TEST_P(NoMergeTest, LeavesTheDivesAndTheListAsTheyWere) {
  const SharedState before = state_;
  QStringList shown;
  QStringList after;
  WriteWith([&] {
    shown = Lines();
    if (GetParam().row >= 0) {
      DoubleClick(GetParam().row);
    } else {
      ListBox1().clearSelection();
      // A real double click would select the line first, so the signal is emitted by hand to reach
      // the handler with an empty selection.
      emit ListBox1().itemDoubleClicked(ListBox1().item(3));
    }
    after = Lines();
    Control<QPushButton>("Button2").click();
  });
  EXPECT_EQ(after, shown);
  EXPECT_EQ(state_.DiveCount, before.DiveCount);
  EXPECT_EQ(state_.LogbookTable, before.LogbookTable);
  EXPECT_EQ(state_.ProfileCount, before.ProfileCount);
}

// Row 8 is the separator, row 7 is dive 1, which has no dive before it, and row 1 is dive 7 with
// its interval of 01:38.
INSTANTIATE_TEST_SUITE_P(Lines, NoMergeTest,
                         ::testing::Values(NoMergeCase{"TheSeparator", 8},
                                           NoMergeCase{"DiveOne", 7},
                                           NoMergeCase{"AnIntervalOfAnHourAndMore", 1},
                                           NoMergeCase{"NothingSelected", -1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CancelCase {
  const char* name;
  std::function<void(TForm4&)> cancel;
};

class CancelTest : public DiveListWindowTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(CancelTest, SetsImageErrorAndWritesNothing) {
  state_.LogFilePath = folder_.File("neu.log");
  WriteWith([this] { GetParam().cancel(form_); });
  // Cancelling is reported through ImageError, although the image itself passed its check;
  // FileError stays clear because no file was tried.
  EXPECT_TRUE(state_.ImageError);
  EXPECT_FALSE(state_.FileError);
  EXPECT_TRUE(folder_.Names().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, CancelTest,
    ::testing::Values(
        CancelCase{"Abbruch",
                   [](TForm4& form) { form.findChild<QPushButton*>("Button2")->click(); }},
        CancelCase{"Escape", [](TForm4& form) { QTest::keyClick(&form, Qt::Key_Escape); }},
        CancelCase{"CloseBox", [](TForm4& form) { form.close(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DiveListWindowTest, OkWritesTheMergedDivesToTheFile) {
  state_.LogFilePath = folder_.File("neu.log");
  SharedState merged = state_;
  // The expected file comes from a copy merged directly, without the window; the double click on
  // row 0, dive 8, must lead to the same bytes.
  ASSERT_EQ(MergeDive(merged, 8), MergeResult::Merged);
  WriteWith([this] {
    DoubleClick(0);
    Control<QPushButton>("Button1").click();
  });
  EXPECT_FALSE(state_.ImageError);
  EXPECT_FALSE(state_.FileError);
  const std::vector<std::uint8_t> file = ReadBytes(folder_.File("neu.log"));
  EXPECT_EQ(file, LogbookFileBytes(merged));
  ASSERT_GE(file.size(), 12u);
  // The count is stored low byte first: 7 + 256 * 0 = 7.
  EXPECT_EQ(file[6] + 256 * file[7], 7) << "the header counts the merged dives";
}

TEST_F(DiveListWindowTest, AMissingFolderSetsFileErrorAndTheNextTransferShowsOnlyItsDives) {
  state_.LogFilePath = folder_.File("fehlt/neu.log");
  WriteWith([this] { Control<QPushButton>("Button1").click(); });
  EXPECT_TRUE(state_.FileError);
  EXPECT_FALSE(state_.ImageError);

  // A second image of the same computer, after two dives have been merged away meanwhile.
  SharedState second = SampleTransfer();
  ASSERT_EQ(MergeDive(second, 8), MergeResult::Merged);
  // Assigned into the same object, because form_ was built on state_ and is now shown a second
  // time.
  state_ = second;
  state_.LogFilePath = folder_.File("neu.log");
  QStringList lines;
  WriteWith([&] {
    lines = Lines();
    Control<QPushButton>("Button1").click();
  });
  // Seven dives and one separator. Lines left over from the first showing would make it 9 + 8 =
  // 17.
  EXPECT_EQ(lines.size(), 8);
  EXPECT_EQ(lines.count(kSeparator), 1);
  EXPECT_TRUE(std::filesystem::exists(folder_.File("neu.log")));
}

}  // namespace
}  // namespace yaro
