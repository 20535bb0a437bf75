// What the diver is told when a transfer cannot go on, in the desktop's boxes and on the command
// line alike, word for word.
#pragma once

namespace yaro {

inline constexpr const char* kNoPortMessage = "Bitte COM-Port auswählen !";
inline constexpr const char* kNoLogFileMessage = "Bitte Name incl. Pfad für Logbook eingeben!";
inline constexpr const char* kInvalidPathMessage = "Ungültige Pfadangabe !";
inline constexpr const char* kPortBusyMessage = "COM-Port bereits belegt!";
inline constexpr const char* kCommunicationMessage = "Kommunikationsfehler!";
inline constexpr const char* kInvalidImageMessage = "Fehler bei der Datenübertragung!";
inline constexpr const char* kFileExistsMessage = "Fehler: Datei existiert!";
inline constexpr const char* kFileAccessMessage = "Fehler bei Dateizugriff !";

}  // namespace yaro
