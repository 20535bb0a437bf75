#include "regional/translated_text.h"

#include <string>
#include <vector>

#include "regional/text_translation.h"
#include "texts/errors.h"
#include "texts/printable_text.h"

namespace yaro {

QString TranslatedText(const CoreText& text) {
  if (text.Template() == nullptr) {
    return QString::fromStdString(text.Value());
  }
  // Also without an application object, as yaro-cli runs.
  const QString translated = TranslatedText(std::string(kCoreTextContext).c_str(), text.Template());
  std::vector<std::string> arguments;
  for (const CoreText& argument : text.Arguments()) {
    // A value is a name or a text from outside, shown as its characters rather than obeyed; our
    // own texts among the arguments keep their line breaks.
    arguments.push_back(argument.Template() == nullptr ? PrintableText(argument.Value())
                                                       : TranslatedText(argument).toStdString());
  }
  // Filled in as the German is, so that both languages treat a % alike.
  return QString::fromStdString(FilledIn(translated.toStdString(), arguments));
}

QString TranslatedText(MarkedText german) {
  return TranslatedText(CoreText(german));
}

QString TranslatedError(const std::exception& error) {
  return TranslatedText(TextOf(error));
}

}  // namespace yaro
