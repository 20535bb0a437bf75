// The profile window of the dive list: opened from a line's context menu or with Ctrl+P, it
// follows the selection, shows a merge, closes with Escape and never stands in the list's way.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <filesystem>
#include <functional>

#include "decoding/entry_decoders.h"
#include "decoding/profile_samples.h"
#include "desktop/dive_list_dialog.h"
#include "desktop/dive_list_front_end.h"
#include "desktop/profile_view.h"
#include "desktop/profile_window.h"
#include "divelist/dive_merge.h"
#include "picture/profile_picture.h"
#include "support/sample_transfer.h"
#include "support/temp_folder.h"
#include "transfer/transfer_sequence.h"
#include "window_script.h"
#include "window_system/window_placement.h"

namespace yaro {
namespace {

using testing::MenuEntry;
using testing::SampleTransfer;
using testing::TempFolder;
using testing::UiScript;

// Rows of the sample's list, newest first: dives 8 and 7 have profiles, dive 1 has none.
constexpr int kRowDive8 = 0;
// A row is 8 minus the dive's number, and the separator follows dive 1. This holds until a merge,
// which leaves one dive line fewer.
constexpr int kRowDive7 = 1;
constexpr int kRowDive1 = 7;
constexpr int kRowSeparator = 8;

const QString kCaption8 = "Profil – Tauchgang 8, 01.09.2024 12:20";
const QString kCaption7 = "Profil – Tauchgang 7, 01.09.2024 11:40";
const QString kCaption1 = "Profil – Tauchgang 1, 30.08.2024 10:05";

// Decodes the dive straight from the transfer, past the dialog, so that the expected values do not
// come from the window under test. Dives are counted from 1.
Dive DiveOf(const UnpackedTransfer& transfer, int dive) {
  return DecodeDive(transfer.logbook, transfer.clockOffset, ModelByte(transfer.image), dive);
}

// Only for dives with a stored profile: value() throws for one without, such as dive 1 of the
// sample.
std::vector<ProfilePoint> PointsOf(const UnpackedTransfer& transfer, int dive) {
  return ProfilePoints(DiveOf(transfer, dive).profile.value().bytes);
}

// What the profile window shows at one moment.
struct Shown {
  bool visible = false;
  QString caption;
  QString message;  // empty while a profile is shown
  std::vector<ProfilePoint> points;
};

// The window can be looked at only while the list is open, so most tests collect what they see in
// the action given to WriteWith() and check it afterwards. The helpers are public because the
// table of OpenCase takes pointers to two of them from outside the class.
class ProfileWindowTest : public ::testing::Test {
 public:
  QListWidget& DiveList() { return *dialog_.findChild<QListWidget*>("diveList"); }
  QPushButton& Button(const char* name) { return *dialog_.findChild<QPushButton*>(name); }
  // The dialog's profile window, looked for among all windows so that it is found wherever it
  // hangs.
  ProfileWindow& Window() {
    // The top-level widgets include hidden ones, so a closed profile window is found too and can
    // be asked whether it is visible. The first match is taken, which counts on there being one
    // profile window at a time.
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (auto* profile = qobject_cast<ProfileWindow*>(window)) {
        return *profile;
      }
    }
    // There is no window to return a reference to, so the failure is recorded and the exception
    // leaves the test.
    ADD_FAILURE() << "no profile window";
    throw std::runtime_error("no profile window");
  }

  // Copies everything, so the result can still be checked once the list is answered and the window
  // closed. isVisibleTo() asks whether the label would show if its window did, so the message is
  // right for a hidden window too.
  Shown WhatIsShown() {
    const auto* label = Window().findChild<QLabel*>("messageLabel");
    return {Window().isVisible(), Window().windowTitle(),
            label->isVisibleTo(&Window()) ? label->text() : QString(), Window().view().points()};
  }

  // The point is in the viewport's coordinates. Scrolling comes first because the rectangle of a
  // line out of view lies outside the viewport, where a click would miss it.
  QPoint LineCentre(int row) {
    QListWidget& list = DiveList();
    list.scrollToItem(list.item(row));
    return list.visualItemRect(list.item(row)).center();
  }

  void ClickLine(int row) {
    QTest::mouseClick(DiveList().viewport(), Qt::LeftButton, {}, LineCentre(row));
  }

  MenuEntry RightClickLine(int row, bool choose) {
    return testing::RightClickLine(DiveList(), row, "Profil anzeigen", choose);
  }

  // QTest hands the key to the widget it is given, so it goes to the one with the focus, as a real
  // key would; the dialog itself stands in when none has it.
  void PressCtrlP() {
    QWidget* focused = dialog_.focusWidget();
    QTest::keyClick(focused != nullptr ? focused : &dialog_, Qt::Key_P, Qt::ControlModifier);
  }

  // The window system tells of a window's activation by a queued event.
  static void SettleWindows() { QCoreApplication::processEvents(); }

  void OpenFromContextMenu(int row) {
    const MenuEntry entry = RightClickLine(row, true);
    EXPECT_TRUE(entry.shown) << "no context menu";
  }

  // The click comes first because Ctrl+P opens the profile of the selected line.
  void OpenWithCtrlP(int row) {
    ClickLine(row);
    PressCtrlP();
  }

  // Runs the sequence with the dive list open until the diver has answered; the action decides
  // in the window.
  void WriteWith(const std::function<void()>& inWindow) {
    // Registered before the start, since the list is modal and the action has to run while it is
    // open. The action must answer the list with a button, or the wait below runs out.
    script_.OnModal<DiveListDialog>([inWindow](DiveListDialog&) { inWindow(); });
    DiveListFrontEnd frontEnd(dialog_);
    bool ended = false;
    // The outcome goes to a member for the test to check, the flag to a local; the connection ends
    // with the front end at the end of this method, so the reference to the flag does not outlive
    // it.
    QObject::connect(&frontEnd, &DiveListFrontEnd::ended,
                     [this, &ended](const TransferOutcome& end) {
                       outcome_ = end;
                       ended = true;
                     });
    NothingArchived nothing;
    // The end is told by the signal, so the event loop runs until then. The wait is 10 s longer
    // than the script's kGiveUpMilliseconds, which leaves the script time to give up first.
    frontEnd.Start(transfer_.image, transfer_.transferTime, {logPath_, ""}, {}, nothing);
    EXPECT_TRUE(QTest::qWaitFor([&ended] { return ended; }, UiScript::kGiveUpMilliseconds + 10000))
        << "the list was never answered";
    EXPECT_TRUE(script_.Done());
  }

 protected:
  // Members are destroyed in reverse order: the script goes before the dialog, and the folder with
  // the test's files goes last.
  TempFolder folder_;
  // Only the image and the transfer time go to the front end. A merge in the dialog therefore
  // leaves this logbook as it was, and it can serve for the expected values afterwards.
  UnpackedTransfer transfer_ = SampleTransfer();
  std::string logPath_;  // none: the list alone
  TransferOutcome outcome_;
  DiveListDialog dialog_{nullptr};
  UiScript script_;
};

// One way of opening the profile, as a pointer to a fixture method that is called on the running
// test.
struct OpenCase {
  const char* name;
  void (ProfileWindowTest::*open)(int row);
};

class ProfileOpeningTest : public ProfileWindowTest,
                           public ::testing::WithParamInterface<OpenCase> {};

TEST_P(ProfileOpeningTest, ShowsTheSelectedDivesProfileBesideTheModalList) {
  Shown shown;
  bool listStillModal = false;
  WriteWith([&] {
    (this->*GetParam().open)(kRowDive7);
    shown = WhatIsShown();
    // Were the profile window modal itself, it would be the active modal widget here instead of
    // the list.
    listStillModal = QApplication::activeModalWidget() == &dialog_;
    Button("cancelButton").click();
  });
  EXPECT_TRUE(shown.visible);
  EXPECT_TRUE(listStillModal);
  EXPECT_EQ(shown.caption, kCaption7);
  EXPECT_EQ(shown.message, "");
  EXPECT_EQ(shown.points, PointsOf(transfer_, 7));
  // 36 minutes are 2160 s, at 20 s a sample 108 samples, so 100 is passed with a little to spare.
  EXPECT_GT(shown.points.size(), 100u) << "36 minutes at a sample every 20 s";
}

// The names become part of the test names, where GoogleTest wants letters and digits without
// spaces, and each name once in a suite.
INSTANTIATE_TEST_SUITE_P(Ways, ProfileOpeningTest,
                         ::testing::Values(OpenCase{"ContextMenu",
                                                    &ProfileWindowTest::OpenFromContextMenu},
                                           OpenCase{"CtrlP", &ProfileWindowTest::OpenWithCtrlP}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProfileWindowTest, TheMenuEntryNamesItsShortcut) {
  MenuEntry entry;
  WriteWith([&] {
    // The menu is only looked at; the entry is not chosen.
    entry = RightClickLine(kRowDive8, false);
    Button("cancelButton").click();
  });
  EXPECT_TRUE(entry.shown);
  EXPECT_EQ(entry.text, "Profil anzeigen");
  EXPECT_TRUE(entry.enabled);
  EXPECT_EQ(entry.shortcut, QKeySequence(Qt::CTRL | Qt::Key_P));
}

struct NoProfileLineCase {
  const char* name;
  int row;
};

class NoProfileLineTest : public ProfileWindowTest,
                          public ::testing::WithParamInterface<NoProfileLineCase> {};

TEST_P(NoProfileLineTest, OffersTheEntryDisabledAndCtrlPOpensNothing) {
  MenuEntry entry;
  // Starts with the wrong answer, so the test fails if the action never gets to set it. Other
  // flags in these tests start the same way.
  bool openedByCtrlP = true;
  WriteWith([&] {
    // Tries to choose the entry, which must come to nothing as it is disabled; Ctrl+P is then
    // tried on the same line.
    entry = RightClickLine(GetParam().row, true);
    PressCtrlP();
    openedByCtrlP = Window().isVisible();
    Button("cancelButton").click();
  });
  EXPECT_TRUE(entry.shown);
  EXPECT_EQ(entry.text, "Profil anzeigen");
  EXPECT_FALSE(entry.enabled);
  EXPECT_FALSE(openedByCtrlP);
}

INSTANTIATE_TEST_SUITE_P(Lines, NoProfileLineTest,
                         ::testing::Values(NoProfileLineCase{"DiveOneWithoutProfile", kRowDive1},
                                           NoProfileLineCase{"TheSeparator", kRowSeparator}),
                         [](const auto& info) { return std::string(info.param.name); });

// The steps build on each other: Down moves from dive 8 in row 0 to dive 7 in row 1, the click on
// the separator leaves dive 1 selected, and the Ctrl+click then takes off just that selection.
TEST_F(ProfileWindowTest, FollowsTheSelectionWhileItIsOpen) {
  Shown onDive8;
  Shown onDive7;
  Shown onDive1;
  Shown onSeparator;
  Shown onNone;
  WriteWith([&] {
    OpenWithCtrlP(kRowDive8);
    onDive8 = WhatIsShown();
    QTest::keyClick(&DiveList(), Qt::Key_Down);
    onDive7 = WhatIsShown();
    ClickLine(kRowDive1);
    onDive1 = WhatIsShown();
    ClickLine(kRowSeparator);
    onSeparator = WhatIsShown();
    // Ctrl+click takes the selection off the line.
    QTest::mouseClick(DiveList().viewport(), Qt::LeftButton, Qt::ControlModifier,
                      LineCentre(kRowDive1));
    onNone = WhatIsShown();
    Button("cancelButton").click();
  });
  EXPECT_EQ(onDive8.caption, kCaption8);
  EXPECT_EQ(onDive8.points, PointsOf(transfer_, 8));
  EXPECT_EQ(onDive7.caption, kCaption7);
  EXPECT_EQ(onDive7.points, PointsOf(transfer_, 7));
  EXPECT_TRUE(onDive1.visible);
  EXPECT_EQ(onDive1.caption, kCaption1);
  // The window stays open on a dive without a profile and puts the message in the curve's place.
  EXPECT_EQ(onDive1.message, "Für diesen Tauchgang ist kein Profil gespeichert.");
  EXPECT_TRUE(onDive1.points.empty());
  EXPECT_EQ(onSeparator.caption, kCaption1) << "the separator line cannot be selected";
  EXPECT_TRUE(onNone.visible);
  EXPECT_EQ(onNone.caption, "Profil");
  EXPECT_EQ(onNone.message, "Kein Tauchgang ausgewählt.");
}

TEST_F(ProfileWindowTest, AMergeShowsTheMergedProfile) {
  const UnpackedTransfer unmerged = transfer_;
  UnpackedTransfer merged = transfer_;
  // Merges dive 8 into dive 7 on a copy, the same merge as the double-click on the newest line
  // makes in the dialog, so the two profiles can be compared.
  ASSERT_EQ(MergeDive(merged.logbook, 8), MergeResult::Merged);
  Shown before;
  Shown after;
  WriteWith([&] {
    OpenWithCtrlP(kRowDive8);
    before = WhatIsShown();
    testing::DoubleClickLine(DiveList(), kRowDive8);
    after = WhatIsShown();
    Button("cancelButton").click();
  });
  EXPECT_EQ(before.caption, kCaption8);
  // The merged dive is dive 7 with its own start; its profile runs on through dive 8.
  EXPECT_EQ(after.caption, kCaption7);
  // A profile has a point at the surface besides its samples, as the OneSample case further down
  // shows with 2 points. The 2 taken off in the next check are these points of both dives, which
  // leaves the samples alone.
  EXPECT_EQ(after.points, PointsOf(merged, 7));
  // Both dives' samples and the minutes at the surface between them.
  EXPECT_GT(after.points.size(), PointsOf(unmerged, 7).size() + PointsOf(unmerged, 8).size() - 2);
}

// The window system keeps a window above the one it is transient for; a dialog's window is
// transient for its parent's, a plain window's for none.
TEST_F(ProfileWindowTest, OpensOnTheScreenOffTheListsButtonsAndBelongsToTheList) {
  QRect placed;
  QRect ok;
  QRect cancel;
  QRect screen;
  const QWindow* owner = nullptr;
  bool dialogType = false;
  WriteWith([&] {
    OpenWithCtrlP(kRowDive8);
    // The frame counts too: a title bar over a button would be in the way as much as the window's
    // content.
    placed = Window().frameGeometry();
    // The buttons know their place only within their parent, so it is turned into screen
    // coordinates to compare with the window's frame.
    ok = {Button("okButton").mapToGlobal(QPoint(0, 0)), Button("okButton").size()};
    cancel = {Button("cancelButton").mapToGlobal(QPoint(0, 0)), Button("cancelButton").size()};
    screen = dialog_.screen()->availableGeometry();
    // A widget has a window handle once its native window exists, so this is read while both
    // windows are shown. The pointer is only compared later, and dialog_ lives as long as the
    // test.
    owner = Window().windowHandle()->transientParent();
    dialogType = Window().windowHandle()->type() == Qt::Dialog;
    Button("cancelButton").click();
  });
  EXPECT_TRUE(screen.contains(placed))
      << placed.x() << "," << placed.y() << " " << placed.width() << "x" << placed.height();
  EXPECT_FALSE(placed.intersects(ok));
  EXPECT_FALSE(placed.intersects(cancel));
  EXPECT_EQ(owner, dialog_.windowHandle());
  EXPECT_TRUE(dialogType);
}

// The curve is only painted; a screen reader reads the window's description of it.
TEST_F(ProfileWindowTest, AScreenReaderReadsTheProfileInWords) {
  QString description;
  WriteWith([&] {
    OpenWithCtrlP(kRowDive7);
    description = QAccessible::queryAccessibleInterface(&Window())->text(QAccessible::Description);
    Button("cancelButton").click();
  });
  const std::size_t points = PointsOf(transfer_, 7).size();
  // Only the wording and the number of points are compared; the depth and the time of the deepest
  // point are left open.
  EXPECT_TRUE(description.startsWith("Tauchgang 7, 01.09.2024 11:40: größte Tiefe "))
      << description.toStdString();
  EXPECT_TRUE(description.contains(", " + QString::number(points) + " Profilpunkte, am tiefsten "))
      << description.toStdString();
}

// Kept on top only beside its owner: where it lies over the owner for want of room, kept on top
// the diver could not bring the list before it again.
struct OwnerCase {
  const char* name;
  QSize owner;
  bool overTheOwner;
};

class ProfileOverTheOwnerTest : public ::testing::TestWithParam<OwnerCase> {};

TEST_P(ProfileOverTheOwnerTest, IsKeptOnTopOnlyBesideItsOwner) {
  QWidget owner;
  owner.resize(GetParam().owner);
  // Centred, the owner has the same room on its left and right, so its size alone decides whether
  // the profile window fits beside it.
  owner.move(CentredTopLeft(owner.size(), owner.screen()->availableGeometry()));
  owner.show();
  // Declared after its owner so that it is destroyed first, as Qt needs of a child on the stack: a
  // parent destroyed earlier would delete it.
  ProfileWindow profile(&owner);
  profile.ShowBeside(owner, {});
  // Checks that the case is the one meant before the flag is looked at. It depends on the size of
  // the test's screen: on a much larger one 700 x 700 would leave room at the side, and the case
  // would stop here.
  ASSERT_EQ(profile.frameGeometry().intersects(owner.frameGeometry()), GetParam().overTheOwner);
  EXPECT_EQ(profile.windowFlags().testFlag(Qt::WindowStaysOnTopHint), !GetParam().overTheOwner);
}

INSTANTIATE_TEST_SUITE_P(Owners, ProfileOverTheOwnerTest,
                         ::testing::Values(OwnerCase{"Small", {200, 200}, false},
                                           OwnerCase{"FillingTheScreen", {700, 700}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Keys reach the window through the window system, which drops them for a window that a modal
// one blocks.
TEST_F(ProfileWindowTest, EscapeClosesItAndLeavesTheListOpen) {
  bool openBefore = false;
  bool openAfter = true;
  bool listStillModal = false;
  WriteWith([&] {
    OpenWithCtrlP(kRowDive8);
    openBefore = Window().isVisible();
    // Sent to the native window rather than the widget, so the key takes the way on which a modal
    // list could block it.
    QTest::keyClick(Window().windowHandle(), Qt::Key_Escape);
    openAfter = Window().isVisible();
    // Escape also closes a QDialog, so a key that went through to the list would show here.
    listStillModal = QApplication::activeModalWidget() == &dialog_ && dialog_.isVisible();
    Button("cancelButton").click();
  });
  EXPECT_TRUE(openBefore);
  EXPECT_FALSE(openAfter);
  EXPECT_TRUE(listStillModal);
}

// F6 takes the keys to the profile window and back; Escape there closes it and gives them back.
TEST_F(ProfileWindowTest, F6MovesTheKeysToTheProfileAndF6OrEscapeBack) {
  QWidget* afterF6 = nullptr;
  QWidget* afterSecondF6 = nullptr;
  QWidget* afterEscape = nullptr;
  bool openAfterEscape = true;
  bool listStillOpen = false;
  WriteWith([&] {
    ClickLine(kRowDive7);
    // No profile window is open yet, so this first F6 has to open it as well as give it the keys.
    QTest::keyClick(dialog_.windowHandle(), Qt::Key_F6);
    // Without this the active window read next could still be the one before the key.
    SettleWindows();
    afterF6 = QApplication::activeWindow();
    QTest::keyClick(Window().windowHandle(), Qt::Key_F6);
    SettleWindows();
    afterSecondF6 = QApplication::activeWindow();
    // The second F6 gave the keys back to the list, so a third is needed before Escape can be
    // tried from the profile window.
    QTest::keyClick(dialog_.windowHandle(), Qt::Key_F6);
    SettleWindows();
    QTest::keyClick(Window().windowHandle(), Qt::Key_Escape);
    SettleWindows();
    afterEscape = QApplication::activeWindow();
    openAfterEscape = Window().isVisible();
    listStillOpen = dialog_.isVisible();
    Button("cancelButton").click();
  });
  EXPECT_EQ(afterF6, &Window());
  EXPECT_EQ(afterSecondF6, &dialog_);
  EXPECT_EQ(afterEscape, &dialog_);
  EXPECT_FALSE(openAfterEscape);
  EXPECT_TRUE(listStillOpen);
}

struct CloseCase {
  const char* name;
  const char* button;
  bool written;
};

class ListButtonTest : public ProfileWindowTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(ListButtonTest, WorksWhileTheProfileIsOpenAndClosesIt) {
  // Set before WriteWith(), which hands the path to the front end. With a logbook to write, Ok
  // leaves a file behind and Abbruch does not.
  logPath_ = folder_.File("neu.log");
  bool openBeforeClick = false;
  WriteWith([&] {
    OpenFromContextMenu(kRowDive7);
    openBeforeClick = Window().isVisible();
    QPushButton& button = Button(GetParam().button);
    QTest::mouseClick(&button, Qt::LeftButton, {}, button.rect().center());
  });
  EXPECT_TRUE(openBeforeClick);
  // Closing hides the window without destroying it, so it can still be found and asked.
  EXPECT_FALSE(Window().isVisible());
  EXPECT_FALSE(dialog_.isVisible());
  EXPECT_EQ(outcome_.end, GetParam().written ? TransferEnd::Written : TransferEnd::ListCancelled);
  EXPECT_EQ(std::filesystem::exists(folder_.File("neu.log")), GetParam().written);
}

INSTANTIATE_TEST_SUITE_P(Buttons, ListButtonTest,
                         ::testing::Values(CloseCase{"Ok", "okButton", true},
                                           CloseCase{"Abbruch", "cancelButton", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The view paints what PaintProfile paints for the same points, in the view's font.
TEST(ProfileView, PaintsTheProfileToItsSize) {
  ProfileWindow window(nullptr);
  const UnpackedTransfer transfer = SampleTransfer();
  window.ShowDive(DiveOf(transfer, 7));
  window.resize(640, 400);
  window.show();
  // view() gives a const reference, while grab() is not const because it may lay out the widget
  // first.
  auto& view = const_cast<ProfileView&>(window.view());
  // Comparing two QImages also compares their formats, so both are brought to RGB32.
  const QImage shown = view.grab().toImage().convertToFormat(QImage::Format_RGB32);

  // Takes its size from the view, so a view of the wrong size would still match its picture; the
  // size has a check of its own.
  QImage expected(view.size(), QImage::Format_RGB32);
  {
    // The block ends the painter before the image is compared.
    QPainter painter(&expected);
    painter.setFont(view.font());
    // The light colours are expected, so the test counts on the application's own palette being a
    // light one.
    PaintProfile(painter, QRectF(QPointF(0, 0), view.size()), PointsOf(transfer, 7),
                 DiveOf(transfer, 7).depthCentimetres, ",", LightProfileColours());
  }
  EXPECT_EQ(view.size(), QSize(640, 400));
  EXPECT_TRUE(shown == expected);
}

// A profile stored but too short for a sample: the window says so rather than draw a single point
// at the surface.
struct ShortProfileCase {
  // The lengths lie around the limit: 23 bytes give no point at all, while 24, the first length
  // with a sample, give 2, the surface and the sample.
  const char* name;
  std::size_t bytes;
  std::size_t points;  // none: the message
};

class ShortProfileTest : public ::testing::TestWithParam<ShortProfileCase> {};

TEST_P(ShortProfileTest, SaysTheDiveHasNoSamplesOrDrawsThem) {
  ProfileWindow window(nullptr);
  Dive dive = DiveOf(SampleTransfer(), 7);
  // Dive 7's profile is much longer than any of these lengths, so this cuts it off and keeps its
  // first bytes; the fill value would matter only if the profile grew. Even with 0 bytes the
  // profile is still there, which is why the message differs from that of a dive without one.
  dive.profile->bytes.resize(GetParam().bytes, 0x10);
  window.ShowDive(dive);
  window.show();
  const auto* label = window.findChild<QLabel*>("messageLabel");
  EXPECT_EQ(window.view().points().size(), GetParam().points);
  // Either the label or the curve is shown, never both: the label is expected just when there are
  // no points.
  EXPECT_EQ(label->isVisibleTo(&window), GetParam().points == 0);
  if (GetParam().points == 0) {
    EXPECT_EQ(label->text(), "Der Tauchgang hat keine Profilpunkte.");
  }
  EXPECT_EQ(window.windowTitle(), kCaption7);
}

INSTANTIATE_TEST_SUITE_P(Profiles, ShortProfileTest,
                         ::testing::Values(ShortProfileCase{"Empty", 0, 0},
                                           ShortProfileCase{"OneByteShortOfASample", 23, 0},
                                           ShortProfileCase{"OneSample", 24, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// The expected colours are given as a function, so they are made when the test runs and not while
// the table is set up.
struct PaletteCase {
  const char* name;
  QColor window;
  QColor text;
  ProfileColours (*expected)();
};

class ProfileViewPaletteTest : public ::testing::TestWithParam<PaletteCase> {};

// The window's picture follows its palette: dark with light lines on a dark one.
TEST_P(ProfileViewPaletteTest, PaintsInTheColoursOfTheWindowsPalette) {
  ProfileWindow window(nullptr);
  QPalette palette = window.palette();
  palette.setColor(QPalette::Window, GetParam().window);
  palette.setColor(QPalette::WindowText, GetParam().text);
  // Set on the window, not on the view: the view has to get the colours from its parent.
  window.setPalette(palette);
  const UnpackedTransfer transfer = SampleTransfer();
  window.ShowDive(DiveOf(transfer, 7));
  window.resize(640, 400);
  window.show();
  const QImage shown = const_cast<ProfileView&>(window.view()).grab().toImage();
  const ProfileColours expected = GetParam().expected();
  // A point near the corner, clear of the curve, where the background shows.
  EXPECT_EQ(shown.pixel(2, 2), expected.background.rgb());
  int lineColoured = 0;
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) {
      // Counts exact matches only; pixels blended at the curve's edges have other colours. The
      // limit is therefore a low one: 300 of the 256,000 pixels of a 640 x 400 picture.
      lineColoured += shown.pixel(x, y) == expected.line.rgb() ? 1 : 0;
    }
  }
  EXPECT_GT(lineColoured, 300) << "the curve in the set's colour";
}

INSTANTIATE_TEST_SUITE_P(Palettes, ProfileViewPaletteTest,
                         ::testing::Values(PaletteCase{"Light", QColor(0xEF, 0xEF, 0xEF), Qt::black,
                                                       LightProfileColours},
                                           PaletteCase{"Dark", QColor(0x2A, 0x2A, 0x2E),
                                                       QColor(0xE0, 0xE0, 0xE0),
                                                       DarkProfileColours}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace yaro
