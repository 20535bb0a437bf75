// The borders of the program's windows: none can be resized; they differ in their title-bar
// buttons.
#pragma once

#include <QWidget>

namespace yaro {

enum class Border {
  Dialog,           // close box only
  MainWindow,       // system menu, minimise and close, no maximise
  WithoutControls,  // a title only: no system menu, no close box
};

// Sets the window's title-bar buttons and fixes it at its present size. A dialog and a window
// without controls belong to their parent: above it, minimised with it, never minimised alone.
void SetBorder(QWidget& window, Border border);

}  // namespace yaro
