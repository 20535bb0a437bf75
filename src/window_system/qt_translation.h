// Qt's own dialogs and context menus in German, like the rest of the program.
#pragma once

#include <QApplication>

namespace yaro {

// Installs Qt's German translation from the folder Qt was built to look in. Returns false when
// it is not there (the package with Qt's translations is missing); the texts then stay English.
bool InstallGermanQtTranslation(QApplication& application);

}  // namespace yaro
