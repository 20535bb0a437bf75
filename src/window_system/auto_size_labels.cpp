#include "window_system/auto_size_labels.h"

#include <QLabel>

namespace yaro {

void AutoSizeLabels(QWidget& window) {
  for (QLabel* label : window.findChildren<QLabel*>()) {
    label->adjustSize();
  }
}

}  // namespace yaro
