/*
 * Hands the core's translated text on as UTF-8 for printing.
 */
#include "cli/core_text.h"

#include "regional/translated_core_text.h"

namespace yaro::cli {

std::string FixedCoreText(const char* germanText) {
  return TranslatedCoreText(germanText).toStdString();
}

}  // namespace yaro::cli
