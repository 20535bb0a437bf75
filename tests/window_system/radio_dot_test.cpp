// The checked radio button's dot as the style draws it on a dark palette: at least 3:1 against
// the indicator's inside where no dot is, enabled and disabled, measured in drawn pixels.
#include <gtest/gtest.h>

#include <QApplication>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QVBoxLayout>
#include <cmath>

namespace {

// The relative luminance of a colour on the screen (sRGB).
double Luminance(const QColor& colour) {
  // Undoes the sRGB gamma for a channel from 0 to 1: a straight line near black, a power curve
  // above it. 0x31 is 49/255, about 0.192, and becomes about 0.031.
  const auto linear = [](double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
         0.0722 * linear(colour.blueF());
}

// The order of the arguments does not matter. Equal colours give 1, black and white (1 + 0.05) /
// (0 + 0.05) = 21; the 0.05 also keeps the divisor above zero.
double Contrast(const QColor& a, const QColor& b) {
  const double lighter = std::max(Luminance(a), Luminance(b));
  const double darker = std::min(Luminance(a), Luminance(b));
  return (lighter + 0.05) / (darker + 0.05);
}

// The centre of the radio button's indicator as drawn in its window.
QColor IndicatorCentre(QRadioButton& button) {
  QStyleOptionButton option;
  // Takes over the button's rectangle, palette and enabled state, but not whether it is checked.
  // That is enough for the geometry; the dot itself comes from the grabbed picture.
  option.initFrom(&button);
  const QRect indicator =
      button.style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, &button);
  const QImage drawn = button.grab().toImage();
  return drawn.pixelColor(indicator.center());
}

struct DarkCase {
  const char* name;
  QPalette palette;
};

QPalette DesktopDark() {
  QPalette p;
  const QColor window(0x31, 0x36, 0x3B);
  const QColor base(0x23, 0x26, 0x29);
  const QColor text(0xEF, 0xF0, 0xF1);
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    p.setColor(group, QPalette::Window, window);
    p.setColor(group, QPalette::WindowText, text);
    p.setColor(group, QPalette::Base, base);
    p.setColor(group, QPalette::Text, text);
    p.setColor(group, QPalette::Button, window);
    p.setColor(group, QPalette::ButtonText, text);
  }
  // Disabled keeps the same backgrounds and dims only the three text roles, so a dot drawn in a
  // text colour has less contrast here than when enabled.
  p.setColor(QPalette::Disabled, QPalette::Window, window);
  p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x6E, 0x71, 0x75));
  p.setColor(QPalette::Disabled, QPalette::Base, base);
  p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x6E, 0x71, 0x75));
  p.setColor(QPalette::Disabled, QPalette::Button, window);
  p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x6E, 0x71, 0x75));
  return p;
}

class RadioDotTest : public ::testing::TestWithParam<DarkCase> {};

TEST_P(RadioDotTest, ReachesThreeToOneAgainstTheIndicatorsInside) {
  for (const bool enabled : {true, false}) {
    QWidget window;
    window.setPalette(GetParam().palette);
    window.setAutoFillBackground(true);
    // Radio buttons with the same parent exclude each other, so checking the first leaves the
    // second without a dot, as the reference for the inside.
    auto* layout = new QVBoxLayout(&window);
    auto* checked = new QRadioButton("COM1", &window);
    auto* unchecked = new QRadioButton("COM2", &window);
    layout->addWidget(checked);
    layout->addWidget(unchecked);
    checked->setChecked(true);
    // Both get the same state, so that a disabled dot is measured against a disabled indicator.
    checked->setEnabled(enabled);
    unchecked->setEnabled(enabled);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QColor dot = IndicatorCentre(*checked);
    const QColor inside = IndicatorCentre(*unchecked);
    EXPECT_GE(Contrast(dot, inside), 3.0)
        << (enabled ? "enabled" : "disabled") << ": the dot " << dot.name().toStdString() << " on "
        << inside.name().toStdString();
  }
}

// A palette made from one colour derives its other roles from that button colour. The case names
// become part of the test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Palettes, RadioDotTest,
                         ::testing::Values(DarkCase{"FromADarkButtonColour",
                                                    QPalette(QColor(0x3D, 0x3D, 0x3D))},
                                           DarkCase{"DarkDesktop", DesktopDark()},
                                           DarkCase{"Light", QPalette(QColor(0xEF, 0xEF, 0xEF))}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
