// The reasons shown after the colon of a file or output error: German for the common ones, a
// sentence that needs no full stop of its own.
#include "files/system_reason.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace yaro {
namespace {

struct ReasonCase {
  const char* name;
  int error;
  const char* reason;
};

class SystemReasonTest : public ::testing::TestWithParam<ReasonCase> {};

TEST_P(SystemReasonTest, IsGerman) {
  EXPECT_EQ(SystemReason(GetParam().error), GetParam().reason);
}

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
        ReasonCase{"NoTerminal", ENOTTY, "Das ist keine serielle Schnittstelle"}),
    [](const auto& info) { return std::string(info.param.name); });

// Only the common reasons have a text of ours; a rare one keeps the system's own.
TEST(SystemReason, ARareReasonIsTheSystemsOwn) {
  EXPECT_EQ(SystemReason(EXDEV), std::strerror(EXDEV));
  EXPECT_EQ(SystemReason(EMFILE), std::strerror(EMFILE));
}

}  // namespace
}  // namespace yaro
