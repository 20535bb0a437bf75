// Where a window appears: in the middle of the screen at its first showing, afterwards where it
// was when it was last hidden; a window that accompanies another, beside that one.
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

// The frame of a window of the wanted size that accompanies the owner window, all on the screen:
// beside the owner (right, else left) where the screen has room, else below it (else above). Where
// no side has room for the wanted size, of the sides with room for the least size the one where
// it keeps the most of its area gets the window, made smaller to fit. Where none has that either,
// the window lies at the screen's right, never over keepFree (the owner's buttons), made smaller if
// need be.
QRect BesideTheOwner(const QSize& wanted, const QSize& least, const QRect& owner,
                     const QRect& keepFree, const QRect& screen);

// Moves and sizes the window to BesideTheOwner on the owner's screen and returns its frame. The
// window's frame is not known before it is shown; it is taken to be the owner's.
QRect PlaceBesideTheOwner(QWidget& window, const QWidget& owner, const QRect& keepFree);

}  // namespace yaro
