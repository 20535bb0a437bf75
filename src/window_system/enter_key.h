// Windows-style Enter: Enter on a focused push button presses it, in every window (Qt on Linux
// presses a button with the space bar only).
#pragma once

#include <QApplication>

namespace yaro {

void InstallEnterPressesButtons(QApplication& application);

}  // namespace yaro
