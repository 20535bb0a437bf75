/*
 * Checks the program's windows through the fixture's Program: caption, client size and border,
 * navy texts under a dark palette, the look of a focused button, and how the progress window
 * refuses to close and returns from being minimised. The parameterised suites list their cases in
 * tables, and each case carries a function that picks its window out of the Program. Those
 * functions run inside the test body, because the windows exist only after Create(). Tests that
 * need settings write them before Create(), and a window is hidden again once it has been
 * examined.
 */
#include <QCloseEvent>
#include <QMainWindow>

#include "program_fixture.h"
#include "window_system/drawn_text_colour.h"

namespace yaro {
namespace {

using testing::ProgramTest;

struct WindowCase {
  // Becomes the last part of the test's name, so it must be unique within its table and hold only
  // characters that GoogleTest accepts there.
  const char* name;
  // A plain function pointer, so the lambdas in the table must capture nothing; the Program is
  // handed in when the test runs.
  QWidget& (*window)(Program&);
  QString caption;
  QSize clientArea;
  // Stands for the system menu as well: the test expects both hints to be set or both to be
  // absent.
  bool closeBox;
  // Shown over the main window: a dialog, which the window system keeps above its owner.
  bool owned;
};

class WindowsTest : public ProgramTest, public ::testing::WithParamInterface<WindowCase> {};

// The main window's client area lies below its menu bar.
QSize ClientArea(QWidget& window) {
  // The cast gives null for a dialog, whose size() already leaves out the window frame. A
  // QMainWindow's size() would include the menu bar, hence its central widget.
  auto* main = qobject_cast<QMainWindow*>(&window);
  return main != nullptr ? main->centralWidget()->size() : window.size();
}

TEST_P(WindowsTest, HaveTheirCaptionSizeAndBorder) {
  // With settings the main window's first showing brings no disclaimer to answer.
  WriteSettings("a.log\r\nprog\r\n0\r\n");
  Create();
  QWidget& window = GetParam().window(*program_);
  // Shown before measuring, because the main window's layout gives the central widget its final
  // size at showing.
  window.show();
  EXPECT_EQ(window.windowTitle(), GetParam().caption);
  EXPECT_EQ(ClientArea(window), GetParam().clientArea);
  EXPECT_EQ(window.minimumSize(), window.maximumSize()) << "not resizable";
  EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(static_cast<bool>(window.windowFlags() & Qt::WindowCloseButtonHint),
            GetParam().closeBox);
  EXPECT_EQ(static_cast<bool>(window.windowFlags() & Qt::WindowSystemMenuHint),
            GetParam().closeBox);
  // Qt::Dialog contains the Qt::Window bit, so testing that bit would also match dialogs;
  // windowType() compares the whole type. ProgressWindow, for example, is owned and has no close
  // box: it must be a Qt::Dialog without close, system menu or minimise hints.
  EXPECT_EQ(window.windowType(), GetParam().owned ? Qt::Dialog : Qt::Window);
  EXPECT_EQ(static_cast<bool>(window.windowFlags() & Qt::WindowMinimizeButtonHint),
            !GetParam().owned);
  window.hide();
}

INSTANTIATE_TEST_SUITE_P(
    Windows, WindowsTest,
    ::testing::Values(WindowCase{"MainWindow",
                                 [](Program& p) -> QWidget& { return p.mainWindow; },
                                 "YARO",
                                 {486, 305},
                                 true,
                                 false},
                      WindowCase{"AboutBox",
                                 [](Program& p) -> QWidget& { return p.aboutBox; },
                                 "YARO",
                                 {432, 257},
                                 true,
                                 true},
                      WindowCase{"ProgressWindow",
                                 [](Program& p) -> QWidget& { return p.progressWindow; },
                                 "Datenübertragung",
                                 {387, 160},
                                 false,
                                 true},
                      WindowCase{"DisclaimerDialog",
                                 [](Program& p) -> QWidget& { return p.disclaimerDialog; },
                                 "YARO - Haftungsausschluß",
                                 {432, 269},
                                 true,
                                 true},
                      WindowCase{"DiveListDialog",
                                 [](Program& p) -> QWidget& { return p.diveListDialog; },
                                 "Computer Info",
                                 {419, 326},
                                 true,
                                 true}),
    [](const auto& info) { return std::string(info.param.name); });

// A text that the form colours navy, in its window.
struct FixedTextCase {
  const char* name;
  QWidget& (*window)(Program&);
  const char* label;
};

// The application's palette for the test's while, dark as a dark desktop theme makes it.
class DarkPalette {
 public:
  // before_ is already filled when this body runs, since members are initialised first. Only two
  // roles change, in all colour groups; the rest stay as they were.
  DarkPalette() {
    QPalette dark = before_;
    dark.setColor(QPalette::Window, kWindow);
    dark.setColor(QPalette::WindowText, QColor(0xE0, 0xE0, 0xE0));
    QApplication::setPalette(dark);
  }
  // Runs also when a failed ASSERT leaves the test early, so the dark palette does not leak into
  // later tests.
  ~DarkPalette() { QApplication::setPalette(before_); }
  DarkPalette(const DarkPalette&) = delete;
  DarkPalette& operator=(const DarkPalette&) = delete;

  // The background against which the test judges the drawn text; its lightness is (46 + 42) / 2 =
  // 44.
  static constexpr QColor kWindow{0x2A, 0x2A, 0x2E};

 private:
  const QPalette before_ = QApplication::palette();
};

class DarkPaletteTest : public ProgramTest, public ::testing::WithParamInterface<FixedTextCase> {};

TEST_P(DarkPaletteTest, TheNavyTextIsALightBlueThatCanBeRead) {
  WriteSettings("a.log\r\nprog\r\n0\r\n");
  // Set before Create(), so the windows are built under the dark palette rather than switched to
  // it afterwards.
  const DarkPalette dark;
  Create();
  QWidget& window = GetParam().window(*program_);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const QColor drawn =
      testing::DrawnTextColour(Control<QLabel>(window, GetParam().label), DarkPalette::kWindow);
  window.hide();
  // With the background at 44 the text needs a lightness of at least 144. A navy of (0, 0, 128)
  // has 64 and fails.
  EXPECT_GE(drawn.lightness() - DarkPalette::kWindow.lightness(), 100)
      << "drawn in " << drawn.name().toStdString();
  // The palette's own text colour, a grey of 0xE0 throughout, would pass the lightness check; its
  // blue equals its red, so it fails here. The text must stay bluish.
  EXPECT_GT(drawn.blue(), drawn.red());
}

INSTANTIATE_TEST_SUITE_P(
    Forms, DarkPaletteTest,
    ::testing::Values(
        FixedTextCase{"Quenmar", [](Program& p) -> QWidget& { return p.mainWindow; }, "titleLabel"},
        FixedTextCase{"MainWindowHint", [](Program& p) -> QWidget& { return p.mainWindow; },
                      "closeProgramsLabel"},
        FixedTextCase{"DiveListHint", [](Program& p) -> QWidget& { return p.diveListDialog; },
                      "unplugLabel"}),
    [](const auto& info) { return std::string(info.param.name); });

// The button that has the focus when the window comes up, and Enter presses.
struct FocusCase {
  const char* name;
  QWidget& (*window)(Program&);
  const char* button;
};

class StartFocusTest : public ProgramTest, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(StartFocusTest, IsDrawnBeforeAnyKeyIsPressed) {
  WriteSettings("a.log\r\nprog\r\n0\r\n");
  Create();
  QWidget& window = GetParam().window(*program_);
  auto& button = Control<QPushButton>(window, GetParam().button);
  window.show();
  window.activateWindow();
  // A button receives the focus only in an active window. Without this wait both pictures could
  // show it unfocused.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  // Called without a reason, this does not count as keyboard navigation. Some styles draw the
  // focus frame only after a key such as Tab, which is the case the test must catch.
  button.setFocus();  // as the window gives it at its showing, without a key
  // Taken as images because QImage compares pixel by pixel, which QPixmap does not offer. Same
  // button, same window: only the focus differs between the two.
  const QImage focused = button.grab().toImage();
  button.clearFocus();
  const QImage unfocused = button.grab().toImage();
  window.hide();
  EXPECT_NE(focused, unfocused) << "the focused button looks like any other";
}

INSTANTIATE_TEST_SUITE_P(
    Windows, StartFocusTest,
    ::testing::Values(FocusCase{"MainWindow", [](Program& p) -> QWidget& { return p.mainWindow; },
                                "transferButton"},
                      FocusCase{"ProgressWindow",
                                [](Program& p) -> QWidget& { return p.progressWindow; },
                                "cancelButton"},
                      FocusCase{"DiveListDialog",
                                [](Program& p) -> QWidget& { return p.diveListDialog; },
                                "okButton"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgramTest, TheProgressWindowCannotBeClosedOnlyCancelled) {
  Create();
  program_->progressWindow.show();
  // close() returns false when the window ignores the close event, and the window then stays on
  // screen.
  EXPECT_FALSE(program_->progressWindow.close());
  EXPECT_TRUE(program_->progressWindow.isVisible());
  // The spy must be connected before the click, or the signal would go uncounted.
  QSignalSpy cancels(&program_->progressWindow, &ProgressWindow::cancelClicked);
  Control<QPushButton>(program_->progressWindow, "cancelButton").click();
  EXPECT_EQ(cancels.count(), 1) << "the button asks the reception to end";
  // Hide() takes the window away where close() was refused.
  program_->progressWindow.Hide();
  EXPECT_FALSE(program_->progressWindow.isVisible());
}

// As a window manager minimises a dialog: with the window it belongs to.
TEST_F(ProgramTest, TheMinimisedProgressWindowComesBackWithTheMainWindow) {
  WriteSettings("a.log\r\nprog\r\n0\r\n");
  Create();
  program_->mainWindow.show();
  program_->progressWindow.Show();
  program_->mainWindow.setWindowState(Qt::WindowMinimized);
  program_->progressWindow.setWindowState(Qt::WindowMinimized);
  // Nothing in the test restores the windows, so the program must do it while qWaitFor runs the
  // event loop. Both have to be restored at the same moment, within its default five seconds.
  EXPECT_TRUE(QTest::qWaitFor([this] {
    return !program_->progressWindow.isMinimized() && !program_->mainWindow.isMinimized();
  }));
  // Qt counts a minimised window as visible, so these two checks rule out something else: a window
  // that was hidden instead of restored.
  EXPECT_TRUE(program_->progressWindow.isVisible());
  EXPECT_TRUE(program_->mainWindow.isVisible());
  program_->progressWindow.Hide();
}

TEST_F(ProgramTest, AllWindowsAreCreatedHiddenAndTheMainWindowIsTheParent) {
  Create();
  // The element type is spelled out because the addresses have different pointer types, from which
  // no common one could be deduced.
  for (QWidget* window : std::initializer_list<QWidget*>{
           &program_->mainWindow, &program_->aboutBox, &program_->progressWindow,
           &program_->disclaimerDialog, &program_->diveListDialog}) {
    EXPECT_FALSE(window->isVisible()) << window->objectName().toStdString();
  }
  EXPECT_EQ(program_->progressWindow.parentWidget(), &program_->mainWindow);
  EXPECT_EQ(program_->diveListDialog.parentWidget(), &program_->mainWindow);
}

}  // namespace
}  // namespace yaro
