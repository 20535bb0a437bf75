// The command line of yaro-cli.
#pragma once

#include <QtGlobal>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "image/local_date_time.h"

namespace yaro::cli {

// Written in German; UsageText gives it in the chosen language.
inline constexpr const char* kUsage = QT_TRANSLATE_NOOP(
    "yaro::cli",
    "Aufruf:\n"
    "  yaro-cli convert IMAGE [--log OUT.log] [--uddf OUT.uddf]\n"
    "                   [--transfer-time \"JJJJ-MM-TT HH:MM:SS\"] [--decimal-separator C]\n"
    "                   [--merge N]... [--dump-index N]\n"
    "  yaro-cli info IMAGE [--transfer-time \"JJJJ-MM-TT HH:MM:SS\"] [--decimal-separator C]\n"
    "                   [--dump-index N]\n"
    "  yaro-cli download --port P [--log OUT.log] [--uddf OUT.uddf] [--dump IMAGE]\n"
    "                   [--decimal-separator C] [--no-archive] [--only-new]\n"
    "  yaro-cli history [--device SERIAL] [--log OUT.log] [--uddf OUT.uddf]\n"
    "                   [--decimal-separator C]\n"
    "  yaro-cli profile IMAGE --dive N [--transfer-time \"JJJJ-MM-TT HH:MM:SS\"] [--merge N]...\n"
    "                   [--decimal-separator C] [--dump-index N]\n"
    "                   (--csv | --png DATEI | --svg DATEI)\n"
    "  yaro-cli ports\n"
    "  yaro-cli --help\n"
    "  yaro-cli --version\n"
    "--language de|en, an beliebiger Stelle, wählt die Sprache.\n"
    "\n"
    "IMAGE ist das Speicherabbild des Tauchcomputers (2051 Bytes, wie gespeichert), ein Abbild\n"
    "aus dem Archiv (die Übertragungszeit steht daneben) oder eine UDDF-Datei mit Abbild\n"
    "(--dump-index N wählt das N-te, wenn sie mehrere enthält).\n"
    "convert und download schreiben das Logbuch (--log), eine UDDF-Datei (--uddf) oder beide.\n"
    "P ist ein Gerätepfad oder COMn. --merge N fügt Tauchgang N an den vorigen an.\n"
    "download legt jede Übertragung im Archiv ab (~/.local/share/yaro/archive), außer mit\n"
    "--no-archive. Mit --only-new schreibt download nur die Tauchgänge, die noch keine\n"
    "archivierte Übertragung in eine Datei geschrieben hat.\n"
    "history zeigt jeden Tauchgang aller archivierten Übertragungen einmal, den ältesten\n"
    "zuerst (SERIAL: die Seriennummer ohne Leerzeichen, z. B. 034721), und schreibt sie mit\n"
    "--log oder --uddf in eine Datei.\n"
    "ports zeigt COM1 bis COM4: Gerät, Beschreibung und ob es angeschlossen ist.\n"
    "profile gibt das Tiefenprofil von Tauchgang N der Liste (nach den --merge) aus: als\n"
    "CSV (time_s,depth_m) oder als Bild, 800 × 500, in eine neue PNG- oder SVG-Datei.\n");

std::string UsageText();

// Wrong usage: the message, then the usage text, exit code 2.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The command: the first argument, or help or the version alone.
enum class Command { Convert, Info, Download, History, Profile, Ports, Help, Version };

struct Options {
  Command command = Command::Help;
  std::string image;
  std::string log;
  std::string uddf;
  std::string port;
  std::string dump;
  // download: the image is kept in the archive unless --no-archive is given.
  bool archive = true;
  // download: the files hold only the dives that no earlier archived download has written.
  bool onlyNew = false;
  // history: the one dive computer, by its serial number as the archive names it; all when empty.
  std::string device;
  std::optional<LocalDateTime> transferTime;
  std::optional<std::string> decimalSeparator;
  std::vector<int> merges;
  // A UDDF file with several memory images: which one, from 1.
  std::optional<int> dumpIndex;
  // profile: the dive and where its profile goes, exactly one of the three.
  std::optional<int> dive;
  bool csv = false;
  std::string png;
  std::string svg;
};

Options ParseOptions(const std::vector<std::string>& arguments);

}  // namespace yaro::cli
