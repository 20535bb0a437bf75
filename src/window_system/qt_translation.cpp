#include "window_system/qt_translation.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace yaro {

namespace {

constexpr const char* kTranslatorName = "yaroTranslator";

// The English texts, which the build makes from translations/yaro_en.ts.
constexpr const char* kEnglishTranslation = ":/i18n/yaro_en.qm";

// Those of an earlier call, so that a switch of the language leaves nothing of the other.
void RemoveTranslations(QCoreApplication& application) {
  for (QTranslator* translator :
       application.findChildren<QTranslator*>(kTranslatorName, Qt::FindDirectChildrenOnly)) {
    QCoreApplication::removeTranslator(translator);
    delete translator;
  }
}

bool LoadTranslation(QTranslator& translator, UiLanguage language) {
  if (language == UiLanguage::English) {
    return translator.load(kEnglishTranslation);
  }
  return translator.load(QLocale(QLocale::German, QLocale::Germany), "qtbase", "_",
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

}  // namespace

bool InstallTranslations(QCoreApplication& application, UiLanguage language) {
  RemoveTranslations(application);
  // Owned by the application, so that it lives as long as the texts it translates.
  auto* translator = new QTranslator(&application);
  translator->setObjectName(kTranslatorName);
  if (!LoadTranslation(*translator, language)) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

}  // namespace yaro
