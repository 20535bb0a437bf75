/*
 * Works out where a window goes and moves it there. One path centres a window a single time and
 * remembers that in a property on the window. The other fits a companion window around its owner:
 * the four strips of screen beside the owner are tried for the full size, then for the largest
 * reduced one, and the space clear of the owner's buttons is the last resort. That second path
 * reckons with whole frames in screen coordinates, keepFree included.
 */
#include "window_system/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <optional>
#include <vector>

namespace yaro {

namespace {

constexpr const char* kPlacedProperty = "yaroPlaced";

// Between the owner's frame and the window's.
constexpr int kGap = 4;

// The parts of the screen beside, below and above the owner, in the order they are tried.
std::vector<QRect> RoomsAround(const QRect& owner, const QRect& screen) {
  // QRect's right() and bottom() name the last pixel inside, hence the 1: an owner ending at x =
  // 499 leaves 500 to 503 free, and the room to its right starts at 504. An owner at the screen's
  // edge leaves a room of no or negative width, which Holds turns down.
  return {QRect(QPoint(owner.right() + 1 + kGap, screen.top()), screen.bottomRight()),
          QRect(screen.topLeft(), QPoint(owner.left() - 1 - kGap, screen.bottom())),
          QRect(QPoint(screen.left(), owner.bottom() + 1 + kGap), screen.bottomRight()),
          QRect(screen.topLeft(), QPoint(screen.right(), owner.top() - 1 - kGap))};
}

int Area(const QRect& rect) {
  return rect.width() * rect.height();
}

bool Holds(const QRect& room, const QSize& size) {
  return room.width() >= size.width() && room.height() >= size.height();
}

// The window at the owner's top left corner, moved just far enough to lie in the room.
QRect InRoom(const QSize& size, const QRect& owner, const QRect& room) {
  // Cut to the room first, so that the upper bound given to std::clamp is never below the lower
  // one, as it requires.
  const QSize fitted = size.boundedTo(room.size());
  const int left = std::clamp(owner.left(), room.left(), room.right() + 1 - fitted.width());
  const int top = std::clamp(owner.top(), room.top(), room.bottom() + 1 - fitted.height());
  return {QPoint(left, top), fitted};
}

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

QRect BesideTheOwner(const QSize& wanted, const QSize& least, const QRect& owner,
                     const QRect& keepFree, const QRect& screen) {
  const std::vector<QRect> rooms = RoomsAround(owner, screen);
  for (const QRect& room : rooms) {
    if (Holds(room, wanted)) {
      return InRoom(wanted, owner, room);
    }
  }
  // Made smaller: where it keeps the most of its area.
  std::optional<QRect> largest;
  for (const QRect& room : rooms) {
    const QRect placed = InRoom(wanted, owner, room);
    // On equal areas the earlier room stays, so right wins over left.
    if (Holds(room, least) && (!largest || Area(placed) > Area(*largest))) {
      largest = placed;
    }
  }
  if (largest) {
    return *largest;
  }
  // Over the owner, but above its buttons, or below them where there is more room.
  const QRect aboveButtons(screen.topLeft(), QPoint(screen.right(), keepFree.top() - 1 - kGap));
  const QRect belowButtons(QPoint(screen.left(), keepFree.bottom() + 1 + kGap),
                           screen.bottomRight());
  const QRect room = aboveButtons.height() >= belowButtons.height() ? aboveButtons : belowButtons;
  const QSize fitted = wanted.boundedTo(room.size());
  // Flush with the right edge: where the room ends at x = 1919, a window 600 wide starts at 1320.
  return {QPoint(room.right() + 1 - fitted.width(), room.top()), fitted};
}

QRect PlaceBesideTheOwner(QWidget& window, const QWidget& owner, const QRect& keepFree) {
  const QScreen* screen = owner.screen();
  if (screen == nullptr) {
    return window.frameGeometry();
  }
  const QRect inner = owner.geometry();
  const QRect outer = owner.frameGeometry();
  const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(),
                       outer.right() - inner.right(), outer.bottom() - inner.bottom());
  const QRect placed =
      BesideTheOwner(window.size().grownBy(frame), window.minimumSize().grownBy(frame), outer,
                     keepFree, screen->availableGeometry());
  // resize() takes the size without the frame but move() the frame's corner, so the margins added
  // for the reckoning come off the size alone.
  window.resize(placed.size().shrunkBy(frame));
  window.move(placed.topLeft());
  return placed;
}

}  // namespace yaro
