/*
 * Gives a window the title bar of its border kind and fixes its size, through its layout when it
 * has one.
 */
#include "platform/window_border.h"

#include <QLayout>

namespace yaro {

namespace {

Qt::WindowFlags FlagsOf(Border border) {
  // CustomizeWindowHint switches off the default title bar buttons, so each kind has to name its
  // own.
  const Qt::WindowFlags titled = Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  switch (border) {
    case Border::Dialog:
      return Qt::Dialog | titled | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    case Border::MainWindow:
      return Qt::Window | titled | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
             Qt::WindowCloseButtonHint;
    case Border::WithoutControls:
      return Qt::Window | titled;
  }
  return Qt::Window;
}

}  // namespace

void SetBorder(QWidget& window, Border border) {
  // Call this before showing the window: setWindowFlags hides a visible one.
  window.setWindowFlags(FlagsOf(border));
  if (window.layout() != nullptr) {
    // A main window's size follows its menu bar and its central widget.
    window.layout()->setSizeConstraint(QLayout::SetFixedSize);
  } else {
    window.setFixedSize(window.size());
  }
}

}  // namespace yaro
