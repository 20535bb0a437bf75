// YARO's own texts in the chosen language, for both programs: English from the translation built
// into the program, German as they are written.
#pragma once

#include <QCoreApplication>
#include <QString>

#include "regional/text_language.h"

namespace yaro {

// Loads YARO's English texts for English, or drops them for German, for TranslatedText. Needs no
// application object: yaro-cli has one only while it waits for the port, and its picture module
// makes a QGuiApplication of its own. Returns false when the English cannot be loaded; the texts
// then stay German.
bool ChooseTextLanguage(UiLanguage language);

// The text in the chosen language: its English when English is chosen and the text has one, else
// as written. lupdate reads each call as one of QCoreApplication::translate (scripts/translations).
QString TranslatedText(const char* context, const char* germanText);

// For the desktop: chooses the language as above and installs the same texts into the
// application, for its windows' tr() and forms, in place of those of an earlier call.
bool InstallTextTranslation(QCoreApplication& application, UiLanguage language);

}  // namespace yaro
