// A window minimised while the window it belongs to is not on the screen, such as a first
// start's disclaimer or a box with no owner, comes back at once: nothing would be left on the
// screen to bring it back from, and some window managers offer the minimise button whatever
// the window's hints say.
#pragma once

#include <QWidget>

namespace yaro {

void RestoreWhenMinimisedAlone(QWidget& window);

}  // namespace yaro
