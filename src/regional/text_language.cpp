/*
 * Settles the language from the command line and the system's list. TakeLanguageOption strips the
 * option from the arguments and has LanguageOfOption read its value; a problem comes back as text
 * beside an empty language. ChooseUiLanguage puts a given option ahead of the system's list.
 */
#include "regional/text_language.h"

#include "regional/text_translation.h"
#include "texts/printable_text.h"

#include <QLocale>
#include <algorithm>
#include <iterator>

namespace yaro {

std::optional<UiLanguage> LanguageOfOption(std::string_view value) {
  if (value == "de") {
    return UiLanguage::German;
  }
  if (value == "en") {
    return UiLanguage::English;
  }
  return std::nullopt;
}

UiLanguage ChooseUiLanguage(const QStringList& systemLanguages, std::optional<UiLanguage> option) {
  if (option) {
    return *option;
  }
  // The first name that is German or English decides: fr-FR, en-US, de-DE gives English. Only the
  // language part counts, so de-AT is German too.
  for (const QString& name : systemLanguages) {
    switch (QLocale(name).language()) {
      case QLocale::German:
        return UiLanguage::German;
      case QLocale::English:
        return UiLanguage::English;
      default:
        break;
    }
  }
  return UiLanguage::German;
}

LanguageOption TakeLanguageOption(std::vector<std::string>& arguments) {
  const auto option = std::find(arguments.begin(), arguments.end(), "--language");
  if (option == arguments.end()) {
    return {};
  }
  // With nothing after the option there is no pair to erase; the arguments stay as they were.
  if (std::next(option) == arguments.end()) {
    return {std::nullopt,
            TranslatedText("yaro::TextLanguage", "--language braucht einen Wert: de oder en")
                .toStdString()};
  }
  // Copied before the erase, which destroys the string and invalidates the iterator.
  const std::string value = *std::next(option);
  arguments.erase(option, std::next(option, 2));
  // A second one would silently win over the first, as with any other option given twice.
  if (std::find(arguments.begin(), arguments.end(), "--language") != arguments.end()) {
    return {std::nullopt, TranslatedText("yaro::TextLanguage", "%1 ist mehrfach angegeben")
                              .arg("--language")
                              .toStdString()};
  }
  if (const auto language = LanguageOfOption(value)) {
    return {language, ""};
  }
  return {std::nullopt, TranslatedText("yaro::TextLanguage",
                                       "Unbekannte Sprache „%1“: --language kennt de und en")
                            .arg(QString::fromStdString(PrintableText(value)))
                            .toStdString()};
}

}  // namespace yaro
