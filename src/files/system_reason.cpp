/*
 * Maps an errno value to a short German reason through one switch. The values it lists become
 * marked templates, which a shell can translate; the others become the system's own message, held
 * as a plain value that is shown unchanged. SystemReason renders that same result with GermanText,
 * so both functions choose the same reason.
 */
#include "files/system_reason.h"

#include <cerrno>
#include <system_error>

namespace yaro {

CoreText SystemReasonText(int error) {
  switch (error) {
    case ENOSPC:
      return CoreText(MarkedText("yaro::CoreTexts", "Der Datenträger ist voll"));
#ifdef EDQUOT
    // Guarded because EDQUOT is not defined on every platform; without the guard the case would
    // not compile there.
    case EDQUOT:
      return CoreText(MarkedText("yaro::CoreTexts", "Das Speicherkontingent ist erschöpft"));
#endif
    // Both values mean a refusal, so they share one text and the result no longer tells them
    // apart.
    case EACCES:
    case EPERM:
      return CoreText(MarkedText("yaro::CoreTexts", "Der Zugriff ist nicht erlaubt"));
    case ENOENT:
      return CoreText(
          MarkedText("yaro::CoreTexts", "Die Datei oder der Ordner ist nicht vorhanden"));
    case EISDIR:
      return CoreText(MarkedText("yaro::CoreTexts", "Der Pfad ist ein Ordner"));
    case ENOTDIR:
      return CoreText(MarkedText("yaro::CoreTexts", "Ein Teil des Pfads ist kein Ordner"));
    case EROFS:
      return CoreText(MarkedText("yaro::CoreTexts", "Das Dateisystem ist schreibgeschützt"));
    case EFBIG:
      return CoreText(MarkedText("yaro::CoreTexts", "Die Datei ist zu groß"));
    case ENAMETOOLONG:
      return CoreText(MarkedText("yaro::CoreTexts", "Der Name oder der Pfad ist zu lang"));
    case EIO:
      return CoreText(MarkedText("yaro::CoreTexts", "Es ist ein Ein-/Ausgabefehler aufgetreten"));
    case ENXIO:
    case ENODEV:
      return CoreText(MarkedText("yaro::CoreTexts", "Das Gerät ist nicht vorhanden"));
    case EPIPE:
      return CoreText(
          MarkedText("yaro::CoreTexts", "Der Empfänger hat die Verbindung geschlossen"));
    case EEXIST:
      return CoreText(
          MarkedText("yaro::CoreTexts", "Die Datei oder der Ordner ist bereits vorhanden"));
    case ELOOP:
      return CoreText(
          MarkedText("yaro::CoreTexts", "Der Pfad enthält zu viele symbolische Verknüpfungen"));
    case EBUSY:
      return CoreText(MarkedText("yaro::CoreTexts", "Das Gerät oder die Datei ist belegt"));
    // Terminal calls such as tcgetattr fail with ENOTTY on a descriptor that is not a terminal,
    // hence the text about a serial port.
    case ENOTTY:
      return CoreText(MarkedText("yaro::CoreTexts", "Das ist keine serielle Schnittstelle"));
    default:
      // Unlike strerror, safe when another thread fails at the same time.
      return std::generic_category().message(error);
  }
}

std::string SystemReason(int error) {
  return GermanText(SystemReasonText(error));
}

}  // namespace yaro
