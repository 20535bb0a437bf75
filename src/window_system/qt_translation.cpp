#include "window_system/qt_translation.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "regional/text_translation.h"

namespace yaro {

namespace {

constexpr const char* kTranslatorName = "qtGermanTranslator";

// Those of an earlier call, so that a switch of the language leaves nothing of the other.
void RemoveQtGermanTexts(QCoreApplication& application) {
  for (QTranslator* translator :
       application.findChildren<QTranslator*>(kTranslatorName, Qt::FindDirectChildrenOnly)) {
    QCoreApplication::removeTranslator(translator);
    delete translator;
  }
}

bool InstallQtGermanTexts(QCoreApplication& application) {
  // Owned by the application, so that it lives as long as the texts it translates.
  auto* translator = new QTranslator(&application);
  translator->setObjectName(kTranslatorName);
  if (!translator->load(QLocale(QLocale::German, QLocale::Germany), "qtbase", "_",
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

}  // namespace

bool InstallTranslations(QCoreApplication& application, UiLanguage language) {
  RemoveQtGermanTexts(application);
  const bool yaroTexts = InstallTextTranslation(application, language);
  if (language == UiLanguage::English) {
    return yaroTexts;
  }
  return InstallQtGermanTexts(application);
}

}  // namespace yaro
