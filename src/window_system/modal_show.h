// Showing a window: modally, where the caller waits for the window's result, or not.
#pragma once

#include <QDialog>
#include <QWidget>

namespace yaro {

// Shows the dialog, centred at its first showing, and returns its result once it is closed.
int ShowModal(QDialog& dialog);

// Shows the window without waiting, centred at its first showing.
void ShowWindow(QWidget& window);

}  // namespace yaro
