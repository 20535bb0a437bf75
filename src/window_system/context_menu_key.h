// Windows-style Shift+F10: it opens the focused control's context menu, as the Menu key does,
// in every window (Qt on Linux opens it with the Menu key only, which many keyboards lack).
#pragma once

#include <QApplication>

namespace yaro {

void InstallShiftF10OpensContextMenus(QApplication& application);

}  // namespace yaro
