// What every window shows without the diver doing anything: the focused control, and the navy
// texts readable on a light and on a dark palette.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "window_system/drawn_text_colour.h"
#include "window_system/fixed_text_colour.h"

namespace yaro {
namespace {

QPalette PaletteOf(const QColor& window, const QColor& text) {
  QPalette palette;
  palette.setColor(QPalette::Window, window);
  palette.setColor(QPalette::WindowText, text);
  return palette;
}

// A window as the forms make one: two buttons, and a fixed text coloured navy.
class FormWindow : public QWidget {
 public:
  FormWindow() {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(&first);
    layout->addWidget(&second);
    layout->addWidget(&fixedText);
    fixedText.setStyleSheet("color: navy;");
  }

  QPushButton first{"Daten übertragen"};
  QPushButton second{"Abbruch"};
  QLabel fixedText{"Quenmar"};
};

// The button as drawn, once the window is on the screen.
QImage Drawn(QPushButton& button) {
  return button.grab().toImage();
}

TEST(VisibleFocus, TheFocusIsDrawnBeforeAnyKeyIsPressed) {
  FormWindow window;
  window.first.setFocus();
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  ASSERT_TRUE(window.first.hasFocus());
  const QImage focused = Drawn(window.first);
  window.second.setFocus();
  const QImage unfocused = Drawn(window.first);
  EXPECT_NE(focused, unfocused) << "the focused button looks like any other";
}

struct PaletteCase {
  const char* name;
  QColor window;
  QColor text;
  bool lightText;  // the fixed text lighter than the window
};

class FixedTextColourTest : public ::testing::TestWithParam<PaletteCase> {};

TEST_P(FixedTextColourTest, IsNavyOrItsLightBlueAndReadable) {
  const PaletteCase& c = GetParam();
  const QColor colour = FixedTextColour(PaletteOf(c.window, c.text));
  EXPECT_EQ(colour.hslHue(), QColor("navy").hslHue()) << "the same hue";
  EXPECT_EQ(colour.lightness() > c.window.lightness(), c.lightText);
  EXPECT_GE(std::abs(colour.lightness() - c.window.lightness()), 100) << "readable";

  FormWindow window;
  window.setPalette(PaletteOf(c.window, c.text));
  window.setAutoFillBackground(true);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const QColor drawn = testing::DrawnTextColour(window.fixedText, c.window);
  EXPECT_GE(std::abs(drawn.lightness() - c.window.lightness()), 100)
      << "drawn in " << drawn.name().toStdString();
  EXPECT_GT(drawn.blue(), drawn.red()) << "blue, as the form has it";
}

INSTANTIATE_TEST_SUITE_P(
    Palettes, FixedTextColourTest,
    ::testing::Values(PaletteCase{"Light", QColor(0xEF, 0xEF, 0xEF), Qt::black, false},
                      PaletteCase{"Dark", QColor(0x2A, 0x2A, 0x2E), QColor(0xE0, 0xE0, 0xE0), true},
                      PaletteCase{"Black", Qt::black, Qt::white, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace yaro
