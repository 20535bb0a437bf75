// The core's fixed texts that the desktop shows as they are (the transfer's messages, the profile
// window's), in the diver's language. The core writes them in German; their English is found by
// the German text.
#pragma once

#include <QString>

namespace yaro {

QString TranslatedCoreText(const char* germanText);

}  // namespace yaro
