#include "window_system/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace yaro {

namespace {

constexpr const char* kPlacedProperty = "yaroPlaced";

}  // namespace

QPoint CentredTopLeft(const QSize& window, const QRect& screen) {
  const int left = screen.left() + (screen.width() - window.width()) / 2;
  const int top = screen.top() + (screen.height() - window.height()) / 2;
  return {std::max(left, screen.left()), std::max(top, screen.top())};
}

void PlaceForShowing(QWidget& window) {
  if (window.property(kPlacedProperty).toBool()) {
    return;
  }
  window.setProperty(kPlacedProperty, true);
  const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  if (screen != nullptr) {
    window.move(CentredTopLeft(window.frameGeometry().size(), screen->geometry()));
  }
}

}  // namespace yaro
