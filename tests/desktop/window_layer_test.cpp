/*
 * Checks the window helpers against real Qt widgets: titles and message texts, the placing of
 * windows, the owner of a message box, minimised dialogs, guarded handlers and the Enter key. Most
 * checks are tables of cases run through one parameterised test, the case's name becoming the
 * test's name. Where a modal window is involved, a UiScript is given its answer first and the
 * window is opened afterwards, since the opening call returns only once the window is closed. What
 * the box showed is therefore copied out inside the script's handler and compared after the call.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>
#include <functional>
#include <memory>
#include <stdexcept>

#include "window_script.h"
#include "window_system/handler_guard.h"
#include "window_system/message_box.h"
#include "window_system/modal_show.h"
#include "window_system/window_border.h"
#include "window_system/window_placement.h"

namespace yaro {
namespace {

using testing::UiScript;

// The program's set-up, as in the test's main, installs Qt's German translation.
TEST(QtTexts, AreGerman) {
  QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), "Abbrechen");

  QLineEdit field;
  // The caller owns the menu that createStandardContextMenu() returns, hence the unique_ptr.
  const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
  QStringList texts;
  for (const QAction* action : menu->actions()) {
    // Qt puts the shortcut after a tab in the action's text, so the part before the first tab is
    // the label alone, with its & still in it.
    texts << action->text().section(QLatin1Char('\t'), 0, 0);  // without the shortcut
  }
  EXPECT_TRUE(texts.contains("&Rückgängig")) << texts.join(", ").toStdString();
  EXPECT_TRUE(texts.contains("Alles auswählen")) << texts.join(", ").toStdString();
}

struct TitleCase {
  const char* name;
  const char* path;
  const char* title;
};

class ApplicationTitleTest : public ::testing::TestWithParam<TitleCase> {};

TEST_P(ApplicationTitleTest, IsTheFileNameWithoutExtensionFirstCharacterKept) {
  EXPECT_EQ(ApplicationTitleOf(GetParam().path), GetParam().title);
}

// Folder and last extension go, the first character stays as it is and the rest becomes lower
// case: "YARO.EXE" gives "YARO" and then "Yaro", while "yaro" keeps its small y.
INSTANTIATE_TEST_SUITE_P(
    Paths, ApplicationTitleTest,
    ::testing::Values(TitleCase{"LinuxExecutable", "/usr/bin/yaro", "yaro"},
                      TitleCase{"WindowsUpperCase", "C:/Programme/YARO/YARO.EXE", "Yaro"},
                      TitleCase{"MixedCase", "/opt/MyTool.bin", "Mytool"},
                      TitleCase{"OnlyTheLastExtensionGoes", "/opt/yaro.v2.exe", "yaro.v2"},
                      TitleCase{"FolderWithDots", "/opt/a.b/Yaro", "Yaro"}),
    [](const auto& info) { return std::string(info.param.name); });

struct FullStopCase {
  const char* name;
  const char* message;
  const char* shown;
};

class FullStopTest : public ::testing::TestWithParam<FullStopCase> {};

TEST_P(FullStopTest, IsAddedUnlessTheMessageEndsWithOne) {
  QString shown;
  UiScript script;
  // The handler reads the text while the box is open and then clicks its button, without which
  // ShowErrorBox() would not return.
  script.OnModal<QMessageBox>([&](QMessageBox& box) {
    shown = box.text();
    box.buttons().first()->click();
  });
  ShowErrorBox(QString::fromUtf8(GetParam().message));
  EXPECT_EQ(shown, QString::fromUtf8(GetParam().shown));
}

// Only a full stop counts as an ending, so "Kaputt!" becomes "Kaputt!." and a closing quotation
// mark is followed by one as well.
INSTANTIATE_TEST_SUITE_P(
    Messages, FullStopTest,
    ::testing::Values(
        FullStopCase{"Plain", "Zugriff verweigert", "Zugriff verweigert."},
        FullStopCase{"EndsWithFullStop", "Zugriff verweigert.", "Zugriff verweigert."},
        FullStopCase{"ExclamationMarkGetsOneToo", "Kaputt!", "Kaputt!."},
        FullStopCase{"QuoteAtTheEnd", "Ungültig: \"x\"", "Ungültig: \"x\"."},
        FullStopCase{"UmlautAtTheEnd", "Der Datenträger ist größ", "Der Datenträger ist größ."}),
    [](const auto& info) { return std::string(info.param.name); });

struct CentreCase {
  const char* name;
  QSize window;
  QRect screen;
  QPoint topLeft;
};

class CentredTopLeftTest : public ::testing::TestWithParam<CentreCase> {};

TEST_P(CentredTopLeftTest, CentresButNeverBeyondTheTopOrLeftEdge) {
  EXPECT_EQ(CentredTopLeft(GetParam().window, GetParam().screen), GetParam().topLeft);
}

// Each coordinate is the screen's edge plus half the free space, rounded down: (1024 - 486) / 2 =
// 269 and (768 - 305) / 2 = 231. On the second screen x is 1920 + 440 = 2360. A window larger than
// the screen would get a negative offset, (768 - 900) / 2 = -66, and is held at the screen's own
// edge instead, so its title bar stays reachable.
INSTANTIATE_TEST_SUITE_P(
    Screens, CentredTopLeftTest,
    ::testing::Values(
        CentreCase{"Middle", {486, 305}, {0, 0, 1024, 768}, {269, 231}},
        CentreCase{"SecondScreenOnTheRight", {400, 300}, {1920, 0, 1280, 1024}, {2360, 362}},
        CentreCase{"TallerThanTheScreen", {400, 900}, {0, 0, 1024, 768}, {312, 0}},
        CentreCase{"WiderThanAScreenBelow", {1400, 300}, {0, 1080, 1024, 768}, {0, 1314}}),
    [](const auto& info) { return std::string(info.param.name); });

// The profile window (640 x 400, at least 240 x 160, frames included) beside the dive list
// (420 x 350 with its frame), whose OK and "Abbruch" lie 180 px from its left, 310 px down.
struct BesideCase {
  const char* name;
  QRect screen;
  QPoint listTopLeft;
  QRect placed;
};

class BesideTheOwnerTest : public ::testing::TestWithParam<BesideCase> {};

TEST_P(BesideTheOwnerTest, StaysOnTheScreenAndOffTheButtons) {
  const QRect list(GetParam().listTopLeft, QSize(420, 350));
  const QRect buttons(GetParam().listTopLeft + QPoint(180, 310), QSize(170, 30));
  const QRect placed = BesideTheOwner({640, 400}, {240, 160}, list, buttons, GetParam().screen);
  EXPECT_EQ(placed, GetParam().placed);
  // These two rules are checked apart from the expected rectangle, so a wrong row in the table
  // cannot pass by agreeing with a wrong result.
  EXPECT_TRUE(GetParam().screen.contains(placed));
  EXPECT_FALSE(placed.intersects(buttons));
}

// A gap of 4 px is kept: to the right x is 300 + 420 + 4 = 724, to the left 1200 - 640 - 4 = 556,
// below y is 100 + 350 + 4 = 454. A window reaching past the bottom is raised, 1080 - 400 = 680.
// With no room for the full size it shrinks, as to 960 - 694 = 266 px wide, but not under 240 x
// 160. If that fails too it covers the list and ends above the buttons: their top at 17 + 310 =
// 327 leaves a height of 323.
INSTANTIATE_TEST_SUITE_P(
    Screens, BesideTheOwnerTest,
    ::testing::Values(
        BesideCase{"RightOfTheList", {0, 0, 1920, 1080}, {300, 200}, {724, 200, 640, 400}},
        BesideCase{
            "LeftWhereTheRightIsFull", {0, 0, 1920, 1080}, {1200, 200}, {556, 200, 640, 400}},
        BesideCase{"RaisedToStayOnTheScreen", {0, 0, 1920, 1080}, {300, 700}, {724, 680, 640, 400}},
        BesideCase{"OnASecondScreen", {1920, 0, 1920, 1080}, {2220, 200}, {2644, 200, 640, 400}},
        BesideCase{
            "BelowWhereNeitherSideHasRoom", {0, 0, 1024, 1080}, {302, 100}, {302, 454, 640, 400}},
        BesideCase{"SmallerBelowWhereNoSideHasRoomForItsSize",
                   {0, 0, 1024, 768},
                   {302, 209},
                   {302, 563, 640, 205}},
        // The list in the middle of common screens, at scale 1 and 2 (half the pixels).
        BesideCase{"FullHd", {0, 0, 1920, 1080}, {750, 365}, {1174, 365, 640, 400}},
        BesideCase{"FullHdAtScaleTwoNarrowerBesideTheList",
                   {0, 0, 960, 540},
                   {270, 95},
                   {694, 95, 266, 400}},
        BesideCase{"Laptop", {0, 0, 1366, 768}, {473, 209}, {897, 209, 469, 400}},
        BesideCase{"LaptopAtScaleTwoOverTheListAboveItsButtons",
                   {0, 0, 683, 384},
                   {131, 17},
                   {43, 0, 640, 323}},
        BesideCase{"OverTheListButAboveItsButtonsOnATinyScreen",
                   {0, 0, 800, 600},
                   {190, 125},
                   {160, 0, 640, 400}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlaceForShowing, CentresAtTheFirstShowingOnlyThenKeepsThePlace) {
  QWidget window;
  window.resize(300, 200);
  const QRect screen = window.screen()->geometry();
  ShowWindow(window);
  EXPECT_EQ(window.pos(), CentredTopLeft({300, 200}, screen));
  window.hide();
  // Moved while hidden, to a place that is not the centre; a second centring would undo a position
  // the user had chosen.
  window.move(screen.topLeft() + QPoint(10, 20));
  ShowWindow(window);
  EXPECT_EQ(window.pos(), screen.topLeft() + QPoint(10, 20));
}

TEST(ShowMessage, HasTheTextOneOkButtonAndTheApplicationTitle) {
  UiScript script;
  script.AnswerMessage();
  ShowMessage("Bitte COM-Port auswählen !");
  ASSERT_EQ(script.messages.size(), 1u);
  EXPECT_EQ(script.messages[0].text, "Bitte COM-Port auswählen !");
  EXPECT_EQ(script.messages[0].title, ApplicationTitle());
  EXPECT_EQ(script.messages[0].icon, QMessageBox::NoIcon);
  EXPECT_EQ(script.messages[0].buttons, QStringList{"OK"});
}

// A file name or a record's line in a box is shown as its characters: markup in it is not
// rendered (a link, a huge font over the message).
class BoxMarkupTest : public ::testing::TestWithParam<bool> {};

TEST_P(BoxMarkupTest, IsShownAsItsCharacters) {
  const QString text = "Die Datei /a/<font size=\"99\">b</font><a href=\"x\">c</a>.bin fehlt.";
  // Starts with the wrong format, so that the test fails, and does not pass unnoticed, if the
  // label is not found.
  Qt::TextFormat format = Qt::RichText;
  QString shown;
  UiScript script;
  script.OnModal<QMessageBox>([&](QMessageBox& box) {
    // Qt's own object name for the label with the text. The label is examined because box.text()
    // returns the same string whether or not markup is rendered.
    const auto* label = box.findChild<QLabel*>("qt_msgbox_label");
    if (label != nullptr) {
      format = label->textFormat();
      shown = label->text();
    }
    box.buttons().first()->click();
  });
  if (GetParam()) {
    ShowErrorBox(text);
  } else {
    ShowMessage(text);
  }
  EXPECT_EQ(format, Qt::PlainText);
  EXPECT_EQ(shown, text);
}

INSTANTIATE_TEST_SUITE_P(Boxes, BoxMarkupTest, ::testing::Bool(), [](const auto& info) {
  return std::string(info.param ? "ErrorBox" : "MessageBox");
});

// A main window and a window of its own, as the progress window is.
struct OwnedWindows {
  OwnedWindows() {
    main.show();
    // A window becomes active only when the window system's event has been processed, so the test
    // waits for it before going on.
    EXPECT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == &main; }));
  }
  void ShowOwn() {
    own.show();
    EXPECT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == &own; }));
  }
  QWidget main;
  // Declared after main, and so destroyed before it. The child then takes itself off its parent's
  // list; in the other order main would try to delete a member.
  QWidget own{&main, Qt::Dialog};
};

struct OwnerCase {
  const char* name;
  // Sets the windows up and returns the one the box is to belong to.
  std::function<QWidget*(OwnedWindows&)> arrange;
};

// GoogleTest uses this to print the parameter; otherwise it would print the raw bytes of the
// struct.
void PrintTo(const OwnerCase& c, std::ostream* out) {
  *out << c.name;
}

class MessageBoxOwnerTest : public ::testing::TestWithParam<OwnerCase> {};

TEST_P(MessageBoxOwnerTest, IsAWindowOnTheScreen) {
  OwnedWindows windows;
  QWidget* const expected = GetParam().arrange(windows);
  QWidget* owner = nullptr;
  QWindow* transientParent = nullptr;
  UiScript script;
  script.OnModal<QMessageBox>([&](QMessageBox& box) {
    owner = box.parentWidget();
    // Read while the box is open, as its native window is needed. The transient parent is what the
    // window system is told, while parentWidget() is only Qt's side of it.
    transientParent = box.windowHandle()->transientParent();
    box.buttons().first()->click();
  });
  ShowMessage("Kommunikationsfehler!");
  EXPECT_EQ(owner, expected);
  EXPECT_EQ(transientParent, expected->windowHandle());
}

INSTANTIATE_TEST_SUITE_P(
    Windows, MessageBoxOwnerTest,
    ::testing::Values(OwnerCase{"TheActiveWindow",
                                [](OwnedWindows& windows) -> QWidget* {
                                  windows.ShowOwn();
                                  return &windows.own;
                                }},
                      // The progress window at the end of a reception is still the active one.
                      OwnerCase{"TheMainWindowWhenTheActiveOneHasJustBeenHidden",
                                [](OwnedWindows& windows) -> QWidget* {
                                  windows.ShowOwn();
                                  // Does not wait for the activation to change, so Qt may still
                                  // name the hidden window as active when the box looks for its
                                  // owner.
                                  windows.own.hide();
                                  return &windows.main;
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

struct MinimiseCase {
  const char* name;
  bool withOwner;
  bool ownerShown;
  // Whether the dialog is restored by itself. It stays minimised only if its owner is visible.
  bool comesBack;
};

void PrintTo(const MinimiseCase& c, std::ostream* out) {
  *out << c.name;
}

class MinimiseAloneTest : public ::testing::TestWithParam<MinimiseCase> {};

TEST_P(MinimiseAloneTest, ADialogComesBackUnlessItsOwnerIsOnTheScreen) {
  QWidget owner;
  if (GetParam().ownerShown) {
    owner.show();
  }
  QDialog dialog(GetParam().withOwner ? &owner : nullptr);
  SetBorder(dialog, Border::Dialog);
  dialog.show();
  // Minimising is tried only once the window is really on the screen.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  dialog.showMinimized();
  ASSERT_TRUE(dialog.isMinimized());
  // Waits up to 300 ms for the dialog to be restored. Where it should stay minimised, the whole
  // time has to pass without that happening.
  EXPECT_EQ(QTest::qWaitFor([&] { return !dialog.isMinimized(); }, 300), GetParam().comesBack);
  EXPECT_TRUE(dialog.isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Owners, MinimiseAloneTest,
    ::testing::Values(MinimiseCase{"OwnerOnTheScreen", true, true, false},
                      // The first start's disclaimer, shown before the main window.
                      MinimiseCase{"OwnerNotYetShown", true, false, true},
                      MinimiseCase{"NoOwner", false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Guarded, AnErrorEndsTheHandlerAndShowsTheErrorBox) {
  UiScript script;
  script.AnswerMessage();
  bool ranOn = false;
  // If Guarded() let the exception through, the test would end here; instead it returns after the
  // box is closed.
  Guarded([&] {
    throw std::runtime_error("Die Datei YARO.CFG kann nicht gelesen werden");
    ranOn = true;
  });
  EXPECT_FALSE(ranOn);
  ASSERT_EQ(script.messages.size(), 1u);
  EXPECT_EQ(script.messages[0].icon, QMessageBox::Critical);
  // The thrown text has no full stop; the error box adds it.
  EXPECT_EQ(script.messages[0].text, "Die Datei YARO.CFG kann nicht gelesen werden.");
  EXPECT_EQ(script.messages[0].title, ApplicationTitle());
  EXPECT_EQ(script.messages[0].buttons, QStringList{"OK"});
}

TEST(Guarded, AHandlerWithoutErrorShowsNothing) {
  // No answer is scripted, since no box is expected.
  UiScript script;
  bool ran = false;
  Guarded([&] { ran = true; });
  EXPECT_TRUE(ran);
  EXPECT_TRUE(script.messages.empty());
}

// A window with a line edit and two buttons, neither of them a default button.
struct TwoButtons {
  TwoButtons() {
    auto* layout = new QVBoxLayout(&window);
    // The layout hands the widgets to the window, which deletes them, so the plain pointers need
    // no clean-up.
    layout->addWidget(edit);
    layout->addWidget(first);
    layout->addWidget(second);
    window.show();
  }
  QWidget window;
  QLineEdit* edit = new QLineEdit;
  QPushButton* first = new QPushButton("Eins");
  QPushButton* second = new QPushButton("Zwei");
};

struct EnterCase {
  const char* name;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  bool presses;
};

class EnterKeyTest : public ::testing::TestWithParam<EnterCase> {};

// The window is a plain QWidget, so the default button handling of QDialog plays no part in the
// result.
TEST_P(EnterKeyTest, PressesTheFocusedButtonOnly) {
  TwoButtons widgets;
  QSignalSpy firstClicks(widgets.first, &QPushButton::clicked);
  QSignalSpy secondClicks(widgets.second, &QPushButton::clicked);
  widgets.second->setFocus();
  QTest::keyClick(widgets.second, GetParam().key, GetParam().modifiers);
  EXPECT_EQ(secondClicks.count(), GetParam().presses ? 1 : 0);
  EXPECT_EQ(firstClicks.count(), 0);
}

// The keypad's Enter carries KeypadModifier, which must not stop it, whereas Control does. Space
// is Qt's usual key for a button and has to press once, not twice.
INSTANTIATE_TEST_SUITE_P(
    Keys, EnterKeyTest,
    ::testing::Values(EnterCase{"Return", Qt::Key_Return, Qt::NoModifier, true},
                      EnterCase{"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier, true},
                      EnterCase{"SpaceAsBefore", Qt::Key_Space, Qt::NoModifier, true},
                      EnterCase{"ControlReturn", Qt::Key_Return, Qt::ControlModifier, false},
                      EnterCase{"OtherKey", Qt::Key_A, Qt::NoModifier, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EnterKey, InALineEditPressesNoButton) {
  TwoButtons widgets;
  QSignalSpy firstClicks(widgets.first, &QPushButton::clicked);
  widgets.edit->setFocus();
  QTest::keyClick(widgets.edit, Qt::Key_Return);
  EXPECT_EQ(firstClicks.count(), 0);
}

// QDialog handles Return itself by clicking its default button. The exact counts show that the key
// neither reaches that button nor presses the focused one a second time.
TEST(EnterKey, InADialogPressesTheFocusedButtonOnceAndNotTheDefaultOne) {
  QDialog dialog;
  auto* layout = new QVBoxLayout(&dialog);
  auto* defaultButton = new QPushButton("OK");
  auto* other = new QPushButton("Abbruch");
  defaultButton->setDefault(true);
  layout->addWidget(defaultButton);
  layout->addWidget(other);
  QSignalSpy defaultClicks(defaultButton, &QPushButton::clicked);
  QSignalSpy otherClicks(other, &QPushButton::clicked);
  UiScript script;
  // The key is sent from the script because ShowModal() blocks until accept() closes the dialog.
  script.OnModal<QDialog>([&](QDialog&) {
    other->setFocus();
    QTest::keyClick(other, Qt::Key_Return);
    dialog.accept();
  });
  ShowModal(dialog);
  EXPECT_EQ(otherClicks.count(), 1);
  EXPECT_EQ(defaultClicks.count(), 0);
}

}  // namespace
}  // namespace yaro
