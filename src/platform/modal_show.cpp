/*
 * Has PlaceForShowing position the window before it appears, both for modal dialogs and plain
 * windows.
 */
#include "platform/modal_show.h"

#include "platform/window_placement.h"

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
