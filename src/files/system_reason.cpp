/*
 * Turns an errno value into a short German clause that fits behind the colon of another message.
 * SystemReasonText picks the clause by a switch and returns it as a CoreText, which the file
 * errors nest as an argument of their own text; SystemReason puts the same result through
 * GermanText for a plain string. Neither reads errno itself: the caller passes the value, and must
 * have kept it if another call could change it first.
 */
#include "files/system_reason.h"

#include <cerrno>
#include <string>

namespace yaro {

CoreText SystemReasonText(int error) {
  switch (error) {
    case ENOSPC:
      return CoreText(MarkedText("yaro::CoreTexts", "Der Datenträger ist voll"));
#ifdef EDQUOT
    // Not every system defines the quota error, so the label stands only where the header has it.
    case EDQUOT:
      return CoreText(MarkedText("yaro::CoreTexts", "Das Speicherkontingent ist erschöpft"));
#endif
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
    // A write past the file size limit gets here only while SIGXFSZ is ignored or handled, as
    // RemovedOnSignal arranges; by default that signal would end the program.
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
    // CreatePrivateFolder passes this when a file stands where the folder should go.
    case EEXIST:
      return CoreText(
          MarkedText("yaro::CoreTexts", "Die Datei oder der Ordner ist bereits vorhanden"));
    case ELOOP:
      return CoreText(
          MarkedText("yaro::CoreTexts", "Der Pfad enthält zu viele symbolische Verknüpfungen"));
    case EBUSY:
      return CoreText(MarkedText("yaro::CoreTexts", "Das Gerät oder die Datei ist belegt"));
    case ENOTTY:
      return CoreText(MarkedText("yaro::CoreTexts", "Das ist keine serielle Schnittstelle"));
    // Rename and hard link work within one file system only.
    case EXDEV:
      return CoreText(MarkedText(
          "yaro::CoreTexts", "Die Datei kann nicht auf ein anderes Dateisystem verlegt werden"));
    // This limit is the process's own; ENFILE below is the one for the whole system.
    case EMFILE:
      return CoreText(MarkedText("yaro::CoreTexts", "Das Programm hat zu viele Dateien geöffnet"));
    case ENFILE:
      return CoreText(MarkedText("yaro::CoreTexts", "Das System hat zu viele Dateien geöffnet"));
    case ENOMEM:
      return CoreText(MarkedText("yaro::CoreTexts", "Der Arbeitsspeicher reicht nicht aus"));
    // A non-blocking call that would have to wait fails with this; on Linux EWOULDBLOCK is the
    // same number.
    case EAGAIN:
      return CoreText(MarkedText("yaro::CoreTexts", "Das ist gerade nicht möglich"));
    case EINTR:
      return CoreText(MarkedText("yaro::CoreTexts", "Ein Signal hat den Vorgang unterbrochen"));
    case EINVAL:
      return CoreText(MarkedText("yaro::CoreTexts", "Das System nimmt den Vorgang nicht an"));
    case ETXTBSY:
      return CoreText(MarkedText("yaro::CoreTexts", "Die Datei wird gerade ausgeführt"));
    case ENOTEMPTY:
      return CoreText(MarkedText("yaro::CoreTexts", "Der Ordner ist nicht leer"));
    case EMLINK:
      return CoreText(MarkedText("yaro::CoreTexts", "Es gibt zu viele Verknüpfungen"));
    case ENOSYS:
    // On Linux this and ENOTSUP are one number, and two case labels of equal value do not compile,
    // so the second is added only where they differ.
    case EOPNOTSUPP:
#if EOPNOTSUPP != ENOTSUP
    case ENOTSUP:
#endif
      return CoreText(
          MarkedText("yaro::CoreTexts", "Das Dateisystem oder das Gerät kann das nicht"));
    case ETIMEDOUT:
      return CoreText(MarkedText("yaro::CoreTexts", "Die Zeit ist abgelaufen"));
    case ESTALE:
      return CoreText(
          MarkedText("yaro::CoreTexts", "Die Datei auf dem Netzlaufwerk ist nicht mehr gültig"));
    case EBADF:
      return CoreText(MarkedText("yaro::CoreTexts", "Die Datei ist nicht geöffnet"));
    // Zero ends here too, as does any value without a label: 71 gives "Es ist der Systemfehler 71
    // aufgetreten".
    default:
      // Never the system's English inside a German sentence; the number lets it be looked up.
      return CoreText(MarkedText("yaro::CoreTexts", "Es ist der Systemfehler %1 aufgetreten"),
                      {std::to_string(error)});
  }
}

std::string SystemReason(int error) {
  return GermanText(SystemReasonText(error));
}

}  // namespace yaro
