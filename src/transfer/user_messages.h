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
// An image taken from a file (a dump, an archived image, a UDDF file's) that fails its check: the
// file is at fault, not a transfer. %1 is the file's path.
inline constexpr MarkedText kInvalidImageFileMessage =
    MarkedText("yaro::CoreTexts", "Das Speicherabbild in der Datei %1 besteht die Prüfung nicht.");
inline constexpr MarkedText kFileExistsMessage =
    MarkedText("yaro::CoreTexts", "Fehler: Datei existiert!");
inline constexpr MarkedText kFileAccessMessage =
    MarkedText("yaro::CoreTexts", "Fehler bei Dateizugriff !");

}  // namespace yaro
