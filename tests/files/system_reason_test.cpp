// The reasons shown after the colon of a file or output error: German for the common ones, a
// sentence that needs no full stop of its own.
#include "files/system_reason.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace yaro {
namespace {

// The name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores. Two errors may share a reason, but not a name.
struct ReasonCase {
  const char* name;
  int error;
  const char* reason;
};

class SystemReasonTest : public ::testing::TestWithParam<ReasonCase> {};

// The error number is passed in as an argument, so no system call has to fail for the test and
// errno plays no part.
TEST_P(SystemReasonTest, IsGerman) {
  EXPECT_EQ(SystemReason(GetParam().error), GetParam().reason);
}

// The whole text must match, so even a full stop added at the end fails a row. EACCES and EPERM
// share one reason on purpose of the table, as do ENXIO and ENODEV: a change to one text needs
// both rows changed. The constants are used instead of numbers because their values differ between
// platforms.
INSTANTIATE_TEST_SUITE_P(
    Common, SystemReasonTest,
    ::testing::Values(
        ReasonCase{"NoSpace", ENOSPC, "Der Datenträger ist voll"},
        ReasonCase{"QuotaExceeded", EDQUOT, "Das Speicherkontingent ist erschöpft"},
        ReasonCase{"AccessDenied", EACCES, "Der Zugriff ist nicht erlaubt"},
        ReasonCase{"NotPermitted", EPERM, "Der Zugriff ist nicht erlaubt"},
        ReasonCase{"Missing", ENOENT, "Die Datei oder der Ordner ist nicht vorhanden"},
        ReasonCase{"IsAFolder", EISDIR, "Der Pfad ist ein Ordner"},
        ReasonCase{"NotAFolder", ENOTDIR, "Ein Teil des Pfads ist kein Ordner"},
        ReasonCase{"ReadOnlyFileSystem", EROFS, "Das Dateisystem ist schreibgeschützt"},
        ReasonCase{"FileTooLarge", EFBIG, "Die Datei ist zu groß"},
        ReasonCase{"NameTooLong", ENAMETOOLONG, "Der Name oder der Pfad ist zu lang"},
        ReasonCase{"InputOutput", EIO, "Es ist ein Ein-/Ausgabefehler aufgetreten"},
        ReasonCase{"NoDeviceOrAddress", ENXIO, "Das Gerät ist nicht vorhanden"},
        ReasonCase{"NoDevice", ENODEV, "Das Gerät ist nicht vorhanden"},
        ReasonCase{"BrokenPipe", EPIPE, "Der Empfänger hat die Verbindung geschlossen"},
        ReasonCase{"Exists", EEXIST, "Die Datei oder der Ordner ist bereits vorhanden"},
        ReasonCase{"TooManyLinks", ELOOP, "Der Pfad enthält zu viele symbolische Verknüpfungen"},
        ReasonCase{"Busy", EBUSY, "Das Gerät oder die Datei ist belegt"},
        ReasonCase{"NoTerminal", ENOTTY, "Das ist keine serielle Schnittstelle"},
        ReasonCase{"OtherFileSystem", EXDEV,
                   "Die Datei kann nicht auf ein anderes Dateisystem verlegt werden"},
        ReasonCase{"TooManyOpenFiles", EMFILE, "Das Programm hat zu viele Dateien geöffnet"},
        ReasonCase{"NotEmpty", ENOTEMPTY, "Der Ordner ist nicht leer"},
        ReasonCase{"NotSupported", EOPNOTSUPP, "Das Dateisystem oder das Gerät kann das nicht"},
        ReasonCase{"Stale", ESTALE, "Die Datei auf dem Netzlaufwerk ist nicht mehr gültig"}),
    [](const auto& info) { return std::string(info.param.name); });

// A rare reason is no English sentence of the system's inside a German one: a German one that
// names the number.
TEST(SystemReason, ARareReasonIsGermanAndNamesTheNumber) {
  // Neither error has a row in the table above. If one of them gets a text of its own, it has to
  // leave this list, or the test fails. On x86 Linux ENOMEDIUM is 123, which gives "Es ist der
  // Systemfehler 123 aufgetreten".
  for (const int error : {ENOMEDIUM, EKEYREVOKED}) {
    EXPECT_EQ(SystemReason(error),
              "Es ist der Systemfehler " + std::to_string(error) + " aufgetreten");
  }
}

}  // namespace
}  // namespace yaro
