#include "window_system/window_border.h"

#include <QLayout>

#include "window_system/restore_when_alone.h"

namespace yaro {

namespace {

Qt::WindowFlags FlagsOf(Border border) {
  const Qt::WindowFlags titled = Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  switch (border) {
    case Border::Dialog:
      return Qt::Dialog | titled | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    case Border::MainWindow:
      return Qt::Window | titled | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
             Qt::WindowCloseButtonHint;
    case Border::WithoutControls:
      // A dialog, so that the window system keeps it above the window it belongs to and
      // minimises it with that one.
      return Qt::Dialog | titled;
  }
  return Qt::Window;
}

}  // namespace

void SetBorder(QWidget& window, Border border) {
  window.setWindowFlags(FlagsOf(border));
  if (border != Border::MainWindow) {
    RestoreWhenMinimisedAlone(window);
  }
  if (window.layout() != nullptr) {
    // A main window's size follows its menu bar and its central widget.
    window.layout()->setSizeConstraint(QLayout::SetFixedSize);
  } else {
    window.setFixedSize(window.size());
  }
}

}  // namespace yaro
