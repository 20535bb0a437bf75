// The texts in the language of the windows: YARO's own and those of Qt's dialogs and context
// menus.
#pragma once

#include <QCoreApplication>

#include "regional/text_language.h"

namespace yaro {

// Installs the translations of the language, in place of those an earlier call installed. For
// German, Qt's German texts from the folder Qt was built to look in (YARO's texts are written in
// German); for English, YARO's English texts, built into the program (Qt's are English). Returns
// false when the translation is not there (for German: the package with Qt's translations is
// missing); those texts then stay in the language they are written in.
bool InstallTranslations(QCoreApplication& application, UiLanguage language);

}  // namespace yaro
