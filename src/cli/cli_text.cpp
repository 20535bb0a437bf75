/*
 * Turns the Qt translation of a German text into UTF-8.
 */
#include "cli/cli_text.h"

#include "regional/text_translation.h"

namespace yaro::cli {

std::string Tr(const char* context, const char* german) {
  return TranslatedText(context, german).toStdString();
}

}  // namespace yaro::cli
