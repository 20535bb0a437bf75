#include "regional/text_translation.h"

#include <QTranslator>

namespace yaro {

namespace {

constexpr const char* kTranslatorName = "yaroTextTranslator";

// The English texts, which the build makes from translations/yaro_en.ts.
constexpr const char* kEnglishTranslation = ":/i18n/yaro_en.qm";

// Those of an earlier call, so that a switch of the language leaves nothing of the other.
void RemoveTextTranslation(QCoreApplication& application) {
  for (QTranslator* translator :
       application.findChildren<QTranslator*>(kTranslatorName, Qt::FindDirectChildrenOnly)) {
    QCoreApplication::removeTranslator(translator);
    delete translator;
  }
}

}  // namespace

bool InstallTextTranslation(QCoreApplication& application, UiLanguage language) {
  RemoveTextTranslation(application);
  if (language == UiLanguage::German) {
    return true;
  }
  // Owned by the application, so that it lives as long as the texts it translates.
  auto* translator = new QTranslator(&application);
  translator->setObjectName(kTranslatorName);
  if (!translator->load(kEnglishTranslation)) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

}  // namespace yaro
