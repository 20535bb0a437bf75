// Where a window appears: in the middle of the screen at its first showing, afterwards where it
// was when it was last hidden.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>

namespace yaro {

// The top left corner that centres a window of the given size on the screen, never beyond the
// screen's top or left edge.
QPoint CentredTopLeft(const QSize& window, const QRect& screen);

// Centres the window on its screen unless it has been shown before.
void PlaceForShowing(QWidget& window);

}  // namespace yaro
