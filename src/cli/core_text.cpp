/*
 * Turns core texts into UTF-8 strings for the command line, both overloads through TranslatedText.
 */
#include "cli/core_text.h"

#include "regional/translated_text.h"

namespace yaro::cli {

std::string FixedCoreText(const CoreText& text) {
  return TranslatedText(text).toStdString();
}

std::string FixedCoreText(MarkedText german) {
  return FixedCoreText(CoreText(german));
}

}  // namespace yaro::cli
