/*
 * Places the window before it is shown, so that it does not visibly jump.
 */
#include "window_system/modal_show.h"

#include "window_system/window_placement.h"

namespace yaro {

int ShowModal(QDialog& dialog) {
  PlaceForShowing(dialog);
  return dialog.exec();
}

void ShowWindow(QWidget& window) {
  PlaceForShowing(window);
  window.show();
}

}  // namespace yaro
