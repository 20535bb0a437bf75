// The core's fixed texts that both programs show as they are (the transfer's messages, the
// reception's status lines, the profile window's texts, the dive list's header), in the diver's
// language. The core writes them in German; their English is found by the German text.
#pragma once

#include <QString>

namespace yaro {

// A text with a path, a number or a reason in it is a CoreText, shown by TranslatedText
// (regional/translated_text.h); given here, it stays as it is.
QString TranslatedCoreText(const char* germanText);

}  // namespace yaro
