// The language of the windows and messages: German, the language the texts are written in, or
// English. The system's languages decide unless the diver names one with --language.
#pragma once

#include <QStringList>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace yaro {

enum class UiLanguage { German, English };

// The value of --language: "de" or "en"; any other is no language.
std::optional<UiLanguage> LanguageOfOption(std::string_view value);

// The option when it is given; else the first of the system's languages, most wanted first
// (QLocale::system().uiLanguages()), that YARO speaks; else, also without any language set (the
// C locale), German.
UiLanguage ChooseUiLanguage(const QStringList& systemLanguages, std::optional<UiLanguage> option);

// "--language VALUE" taken out of a program's arguments: the language it names, none without the
// option; for a wrong or missing value, no language and the message, in the language chosen
// before (ChooseTextLanguage), German when none was.
struct LanguageOption {
  std::optional<UiLanguage> language;
  std::string error;
};
LanguageOption TakeLanguageOption(std::vector<std::string>& arguments);

}  // namespace yaro
