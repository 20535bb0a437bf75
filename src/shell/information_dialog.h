// What the two information dialogs share.
#pragma once

#include <QKeyEvent>

namespace yaro {

// They close with "OK", Enter or the close box; they have no cancel button, so Escape does
// nothing.
inline bool IgnoredByInformationDialogs(const QKeyEvent& event) {
  return event.key() == Qt::Key_Escape;
}

}  // namespace yaro
