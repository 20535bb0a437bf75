/*
 * Represents a text either as a plain value or as a German template with arguments that are such
 * texts themselves. A null template tells the two apart, and GermanText resolves nested templates
 * recursively through FilledIn.
 */
#include "texts/core_text.h"

#include <cstring>
#include <utility>

#include "texts/printable_text.h"

namespace yaro {

CoreText::CoreText(std::string value) : value_(std::move(value)) {}

CoreText::CoreText(MarkedText german, std::vector<CoreText> arguments)
    : template_(german.German()), arguments_(std::move(arguments)) {}

bool operator==(const CoreText& a, const CoreText& b) {
  // strcmp must not be given null, so with a null on either side the pointers are compared, equal
  // when both are null.
  const bool sameTemplate = a.template_ == nullptr || b.template_ == nullptr
                                ? a.template_ == b.template_
                                : std::strcmp(a.template_, b.template_) == 0;
  return sameTemplate && a.value_ == b.value_ && a.arguments_ == b.arguments_;
}

std::string FilledIn(std::string_view templateText, const std::vector<std::string>& arguments) {
  std::string text;
  for (std::size_t i = 0; i < templateText.size(); ++i) {
    // With the single argument "COM3", "%1: %2" becomes "COM3: %2", as a placeholder without an
    // argument stays as written. One digit is read, so "%10" is the first argument followed by
    // "0".
    const bool placeholder = templateText[i] == '%' && i + 1 < templateText.size() &&
                             templateText[i + 1] >= '1' && templateText[i + 1] <= '9';
    const std::size_t argument = placeholder ? std::size_t(templateText[i + 1] - '1') : 0;
    if (placeholder && argument < arguments.size()) {
      text += arguments[argument];
      ++i;
    } else {
      text += templateText[i];
    }
  }
  return text;
}

std::string GermanText(const CoreText& text) {
  if (text.Template() == nullptr) {
    return text.Value();
  }
  std::vector<std::string> arguments;
  for (const CoreText& argument : text.Arguments()) {
    // A plain value passes through PrintableText when it is an argument; as the whole text it was
    // returned unchanged above.
    arguments.push_back(argument.Template() == nullptr ? PrintableText(argument.Value())
                                                       : GermanText(argument));
  }
  return FilledIn(text.Template(), arguments);
}

}  // namespace yaro
