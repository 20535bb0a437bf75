/*
 * Finds the translation of the core's fixed German texts, with the German text itself as the key.
 * The table serves the build alone: it shows lupdate the literals and lets the static_assert
 * compare them with the core's constants. At run time TranslatedCoreText goes straight to
 * TranslatedText and does not search the table.
 */
#include "regional/translated_core_text.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "archive/new_dives.h"
#include "divelist/dive_list.h"
#include "divelist/profile_caption.h"
#include "image/reception.h"
#include "regional/text_translation.h"
#include "transfer/user_messages.h"

namespace yaro {

namespace {

// Must equal the context written out in each mark below; with another one the lookup would find
// nothing and the German text would be shown.
constexpr const char* kContext = "yaro::CoreTexts";

// Each text beside its mark for lupdate, which reads only literals; the build fails when the core
// changes a text and its mark here stays behind, which would lose its translation.
constexpr std::array kMarkedTexts = {
    std::pair{kNoPortMessage, QT_TRANSLATE_NOOP("yaro::CoreTexts", "Bitte COM-Port auswählen !")},
    std::pair{kNoLogFileMessage,
              QT_TRANSLATE_NOOP("yaro::CoreTexts", "Bitte Name incl. Pfad für Logbook eingeben!")},
    std::pair{kInvalidPathMessage, QT_TRANSLATE_NOOP("yaro::CoreTexts", "Ungültige Pfadangabe !")},
    std::pair{kPortBusyMessage, QT_TRANSLATE_NOOP("yaro::CoreTexts", "COM-Port bereits belegt!")},
    std::pair{kCommunicationMessage, QT_TRANSLATE_NOOP("yaro::CoreTexts", "Kommunikationsfehler!")},
    std::pair{kInvalidImageMessage,
              QT_TRANSLATE_NOOP("yaro::CoreTexts", "Fehler bei der Datenübertragung!")},
    std::pair{kFileExistsMessage, QT_TRANSLATE_NOOP("yaro::CoreTexts", "Fehler: Datei existiert!")},
    std::pair{kFileAccessMessage,
              QT_TRANSLATE_NOOP("yaro::CoreTexts", "Fehler bei Dateizugriff !")},
    std::pair{kProfileCaption, QT_TRANSLATE_NOOP("yaro::CoreTexts", "Profil")},
    std::pair{
        kNoProfileText,
        QT_TRANSLATE_NOOP("yaro::CoreTexts", "Für diesen Tauchgang ist kein Profil gespeichert.")},
    std::pair{kNoDiveText, QT_TRANSLATE_NOOP("yaro::CoreTexts", "Kein Tauchgang ausgewählt.")},
    std::pair{kTimeAxisTitle, QT_TRANSLATE_NOOP("yaro::CoreTexts", "Zeit (min)")},
    std::pair{kDepthAxisTitle, QT_TRANSLATE_NOOP("yaro::CoreTexts", "Tiefe (m)")},
    std::pair{kStartTransferText,
              QT_TRANSLATE_NOOP("yaro::CoreTexts", "Datenübertragung am Aladin starten!")},
    std::pair{kReceivingText,
              QT_TRANSLATE_NOOP("yaro::CoreTexts", "    Empfange Daten vom Aladin !    ")},
    std::pair{kOneNewDiveText, QT_TRANSLATE_NOOP("yaro::CoreTexts", "%1 neuer Tauchgang")},
    std::pair{kNewDivesText, QT_TRANSLATE_NOOP("yaro::CoreTexts", "%1 neue Tauchgänge")},
    std::pair{kNoNewDivesMessage,
              QT_TRANSLATE_NOOP("yaro::CoreTexts",
                                "Keine neuen Tauchgänge: Es wird keine Datei geschrieben.")},
    std::pair{kDiveListHeader,
              QT_TRANSLATE_NOOP("yaro::CoreTexts",
                                "TG     Datum     Uhrzeit   Tiefe  Tauchzeit Intervall")},
};
// Compares the characters, not the pointers. A single difference, such as a lost blank before an
// exclamation mark, stops the build. Only listed pairs are checked, so a new core text needs its
// own entry here.
static_assert(std::ranges::all_of(kMarkedTexts, [](const auto& text) {
  return std::string_view(text.first) == std::string_view(text.second);
}));

}  // namespace

// Pass the text with its placeholders and fill them in afterwards: "%1 neue Tauchgänge" is a key,
// "3 neue Tauchgänge" is not. The language is the one chosen at the time of the call, so a text
// already fetched does not follow a later change.
QString TranslatedCoreText(const char* germanText) {
  return TranslatedText(kContext, germanText);
}

}  // namespace yaro
