#include "regional/text_translation.h"

#include <QTranslator>
#include <memory>

namespace yaro {

namespace {

constexpr const char* kTranslatorName = "yaroTextTranslator";

// The English texts, which the build makes from translations/yaro_en.ts.
constexpr const char* kEnglishTranslation = ":/i18n/yaro_en.qm";

// The chosen language's texts for TranslatedText: none for German.
std::unique_ptr<QTranslator>& ChosenTexts() {
  static std::unique_ptr<QTranslator> texts;
  return texts;
}

// Those of an earlier call, so that a switch of the language leaves nothing of the other.
void RemoveTextTranslation(QCoreApplication& application) {
  for (QTranslator* translator :
       application.findChildren<QTranslator*>(kTranslatorName, Qt::FindDirectChildrenOnly)) {
    QCoreApplication::removeTranslator(translator);
    delete translator;
  }
}

}  // namespace

bool ChooseTextLanguage(UiLanguage language) {
  ChosenTexts().reset();
  if (language == UiLanguage::German) {
    return true;
  }
  auto english = std::make_unique<QTranslator>();
  if (!english->load(kEnglishTranslation)) {
    return false;
  }
  ChosenTexts() = std::move(english);
  return true;
}

QString TranslatedText(const char* context, const char* germanText) {
  const std::unique_ptr<QTranslator>& texts = ChosenTexts();
  const QString translated = texts ? texts->translate(context, germanText) : QString();
  return translated.isEmpty() ? QString::fromUtf8(germanText) : translated;
}

bool InstallTextTranslation(QCoreApplication& application, UiLanguage language) {
  RemoveTextTranslation(application);
  if (!ChooseTextLanguage(language)) {
    return false;
  }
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
