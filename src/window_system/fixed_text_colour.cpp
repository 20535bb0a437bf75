/*
 * Recolours labels as they are shown. A filter on the application catches a label's Show event,
 * recognises the forms' navy style by its exact text, marks the label and gives it a style with
 * the colour for its window's palette. The mark is needed at later showings, because the style
 * then no longer reads as the form wrote it: even navy has become #000080.
 */
#include "window_system/fixed_text_colour.h"

#include <QEvent>
#include <QLabel>

namespace yaro {

namespace {

// How the forms colour a fixed text.
constexpr const char* kFormStyle = "color: navy;";
// The label keeps it here once its style is set by the palette.
constexpr const char* kFixedTextProperty = "yaroFixedText";

const QColor kNavy(0x00, 0x00, 0x80);
constexpr int kLightLightness = 200;  // of 255: light, and still blue

class ColoursFixedTexts final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      if (auto* label = qobject_cast<QLabel*>(watched)) {
        ColourIfFixed(*label);
      }
    }
    return false;
  }

 private:
  static void ColourIfFixed(QLabel& label) {
    if (!label.property(kFixedTextProperty).toBool()) {
      if (label.styleSheet() != kFormStyle) {
        return;
      }
      label.setProperty(kFixedTextProperty, true);
    }
    const QString style =
        QString("color: %1;").arg(FixedTextColour(label.window()->palette()).name());
    // An unchanged style is not set again, which spares Qt restyling the label.
    if (label.styleSheet() != style) {
      label.setStyleSheet(style);
    }
  }
};

}  // namespace

bool IsDarkPalette(const QPalette& palette) {
  // Strictly lighter: equal lightness counts as a light palette.
  return palette.color(QPalette::WindowText).lightness() >
         palette.color(QPalette::Window).lightness();
}

QColor FixedTextColour(const QPalette& palette) {
  if (!IsDarkPalette(palette)) {
    return kNavy;
  }
  // Only the lightness changes, from navy's 64 to 200.
  return QColor::fromHsl(kNavy.hslHue(), kNavy.hslSaturation(), kLightLightness);
}

void InstallFixedTextColours(QApplication& application) {
  application.installEventFilter(new ColoursFixedTexts(&application));
}

}  // namespace yaro
