#include "window_system/qt_translation.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace yaro {

bool InstallGermanQtTranslation(QApplication& application) {
  // Owned by the application, so that it lives as long as the texts it translates.
  auto* translator = new QTranslator(&application);
  if (!translator->load(QLocale(QLocale::German, QLocale::Germany), "qtbase", "_",
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  return QApplication::installTranslator(translator);
}

}  // namespace yaro
