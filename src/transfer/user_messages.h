// What the diver is told when a transfer cannot go on, in the desktop's boxes and on the command
// line alike, word for word.
#pragma once

#include "texts/core_text.h"

namespace yaro {

inline constexpr MarkedText kNoPortMessage =
    MarkedText("yaro::CoreTexts", "Bitte COM-Port auswählen !");
inline constexpr MarkedText kNoLogFileMessage =
    MarkedText("yaro::CoreTexts", "Bitte Name incl. Pfad für Logbook eingeben!");
inline constexpr MarkedText kInvalidPathMessage =
    MarkedText("yaro::CoreTexts", "Ungültige Pfadangabe !");
inline constexpr MarkedText kPortBusyMessage =
    MarkedText("yaro::CoreTexts", "COM-Port bereits belegt!");
inline constexpr MarkedText kCommunicationMessage =
    MarkedText("yaro::CoreTexts", "Kommunikationsfehler!");
inline constexpr MarkedText kInvalidImageMessage =
    MarkedText("yaro::CoreTexts", "Fehler bei der Datenübertragung!");
inline constexpr MarkedText kFileExistsMessage =
    MarkedText("yaro::CoreTexts", "Fehler: Datei existiert!");
inline constexpr MarkedText kFileAccessMessage =
    MarkedText("yaro::CoreTexts", "Fehler bei Dateizugriff !");

}  // namespace yaro
