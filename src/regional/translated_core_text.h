// The core's fixed texts that both programs show as they are (the transfer's messages, the
// reception's status lines, the profile window's texts, the dive list's header), in the diver's
// language. The core writes them in German; their English is found by the German text.
#pragma once

#include <QString>

namespace yaro {

// A text the core has no fixed form of (one with a path, a number or a system reason in it)
// stays as it is.
QString TranslatedCoreText(const char* germanText);

}  // namespace yaro
