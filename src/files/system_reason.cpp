#include "files/system_reason.h"

#include <cerrno>
#include <system_error>

namespace yaro {

std::string SystemReason(int error) {
  switch (error) {
    case ENOSPC:
      return "Der Datenträger ist voll";
#ifdef EDQUOT
    case EDQUOT:
      return "Das Speicherkontingent ist erschöpft";
#endif
    case EACCES:
    case EPERM:
      return "Der Zugriff ist nicht erlaubt";
    case ENOENT:
      return "Die Datei oder der Ordner ist nicht vorhanden";
    case EISDIR:
      return "Der Pfad ist ein Ordner";
    case ENOTDIR:
      return "Ein Teil des Pfads ist kein Ordner";
    case EROFS:
      return "Das Dateisystem ist schreibgeschützt";
    case EFBIG:
      return "Die Datei ist zu groß";
    case ENAMETOOLONG:
      return "Der Name oder der Pfad ist zu lang";
    case EIO:
      return "Es ist ein Ein-/Ausgabefehler aufgetreten";
    case ENXIO:
    case ENODEV:
      return "Das Gerät ist nicht vorhanden";
    case EPIPE:
      return "Der Empfänger hat die Verbindung geschlossen";
    case EEXIST:
      return "Die Datei oder der Ordner ist bereits vorhanden";
    case ELOOP:
      return "Der Pfad enthält zu viele symbolische Verknüpfungen";
    case EBUSY:
      return "Das Gerät oder die Datei ist belegt";
    case ENOTTY:
      return "Das ist keine serielle Schnittstelle";
    default:
      // Unlike strerror, safe when another thread fails at the same time.
      return std::generic_category().message(error);
  }
}

}  // namespace yaro
