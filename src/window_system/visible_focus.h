// The focus shown from the start: Qt's styles draw it only once the keyboard has moved it, so the
// diver would not see which button Enter presses (the main window's at start, "Abbruch" in the
// progress window, OK in the list).
#pragma once

#include <QApplication>

namespace yaro {

// Every window shows its focus from its first showing on.
void InstallVisibleFocus(QApplication& application);

}  // namespace yaro
