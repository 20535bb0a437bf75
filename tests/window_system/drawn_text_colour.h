// The colour a label's text is drawn in, as its window shows it on the screen.
#pragma once

#include <QColor>
#include <QImage>
#include <QLabel>
#include <QRect>
#include <cstdlib>

namespace yaro::testing {

// The pixel of the label farthest from the window's background, in lightness and blue.
inline QColor DrawnTextColour(QLabel& label, const QColor& background) {
  QWidget& window = *label.window();
  const QImage image =
      window.grab(QRect(label.mapTo(&window, QPoint(0, 0)), label.size())).toImage();
  QColor farthest = background;
  int distance = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor pixel = image.pixelColor(x, y);
      const int d = std::abs(pixel.lightness() - background.lightness()) +
                    std::abs(pixel.blue() - background.blue());
      if (d > distance) {
        distance = d;
        farthest = pixel;
      }
    }
  }
  return farthest;
}

}  // namespace yaro::testing
