/*
 * Gives an exception or a core text as a translated UTF-8 string for printing.
 */
#include "cli/error_text.h"

#include "regional/translated_text.h"

namespace yaro::cli {

std::string ErrorText(const std::exception& error) {
  return TranslatedError(error).toStdString();
}

std::string ErrorText(const CoreText& text) {
  return TranslatedText(text).toStdString();
}

}  // namespace yaro::cli
