// YARO's own texts in the chosen language, for both programs: English from the translation built
// into the program, German as they are written.
#pragma once

#include <QCoreApplication>

#include "regional/text_language.h"

namespace yaro {

// Installs YARO's English texts for English and takes away those of an earlier call for German.
// Qt installs a translator only once the application object is there. Returns false when the
// English translation cannot be loaded; the texts then stay German.
bool InstallTextTranslation(QCoreApplication& application, UiLanguage language);

}  // namespace yaro
