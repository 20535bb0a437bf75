// The page's own texts, which the desktop does not have: German, with their context, read by
// lupdate (scripts/translations) into translations/yaro_en.ts, where their English is. A plain
// script, since lupdate reads JavaScript but neither modules nor TypeScript.
const qsTranslate = (context, text) => ({ context, text });

module.exports = {
  noWebSerial: qsTranslate(
    "yaro::WebPage",
    "Dieser Browser kann keine serielle Schnittstelle öffnen. Vom Tauchcomputer laden Chrome, Edge und Opera unter Windows, macOS, Linux und ChromeOS. Gespeicherte Dateien lassen sich auch hier öffnen."
  ),
  reusePort: qsTranslate("yaro::WebPage", "Den zuvor gewählten Port wieder verwenden"),
  openFile: qsTranslate("yaro::WebPage", "Datei öffnen…"),
  dropHint: qsTranslate(
    "yaro::WebPage",
    "Ein Speicherabbild, eine archivierte Übertragung (.bin) oder eine UDDF-Datei von YARO hierher ziehen oder mit „Datei öffnen…“ wählen."
  ),
  language: qsTranslate("yaro::WebPage", "Sprache"),
  options: qsTranslate("yaro::WebPage", "Optionen"),
  transferTimeTitle: qsTranslate("yaro::WebPage", "Übertragungszeit"),
  transferTimeQuestion: qsTranslate(
    "yaro::WebPage",
    "Wann wurde das Speicherabbild %1 übertragen? Die Tauchgänge erhalten ihre Daten von dieser Zeit aus."
  ),
  transferTimeInvalid: qsTranslate("yaro::WebPage", "Bitte Datum und Uhrzeit der Übertragung angeben."),
  portNotOpened: qsTranslate("yaro::WebPage", "Der Browser kann den Port nicht öffnen: %1"),
  connectionLost: qsTranslate("yaro::WebPage", "Die Verbindung über den gewählten Port ist abgebrochen."),
  readFailed: qsTranslate("yaro::WebPage", "Der Port meldet beim Lesen einen Fehler: %1"),
  coreNotLoaded: qsTranslate("yaro::WebPage", "Der Kern von YARO (yaro_core.wasm) lässt sich nicht laden: %1"),
  savedByPicker: qsTranslate("yaro::WebPage", "Die Datei %1 ist gespeichert, wo Sie sie abgelegt haben."),
  savedAsDownload: qsTranslate("yaro::WebPage", "Die Datei %1 liegt im Download-Ordner des Browsers."),
  notSaved: qsTranslate("yaro::WebPage", "Die Datei %1 ist nicht gespeichert."),
  saveLogbook: qsTranslate("yaro::WebPage", "Logbuch speichern…"),
  howToImport: qsTranslate(
    "yaro::WebPage",
    "Eine Webseite kann kein Programm starten: Öffnen Sie die .log-Datei im Logbuch-Programm (dessen Import von Aladin-Logbüchern); die .uddf-Datei nimmt jedes Logbuch-Programm auf, das UDDF importiert."
  ),
  backToStart: qsTranslate("yaro::WebPage", "Zurück zum Start"),
  archive: qsTranslate("yaro::WebPage", "Archiv"),
  saveArchive: qsTranslate("yaro::WebPage", "Archiv sichern…"),
  importArchive: qsTranslate("yaro::WebPage", "Archiv einlesen…"),
  importZip: qsTranslate("yaro::WebPage", "Archiv aus .zip einlesen…"),
  archiveHint: qsTranslate(
    "yaro::WebPage",
    "Der Browser hält das Archiv im Speicher dieser Seite. Wer die Daten der Website im Browser löscht, löscht auch das Archiv: „Archiv sichern…“ legt eine Kopie in einen Ordner."
  ),
  noArchivedDownload: qsTranslate("yaro::WebPage", "Im Archiv ist keine Übertragung."),
  yes: qsTranslate("yaro::WebPage", "Ja"),
  no: qsTranslate("yaro::WebPage", "Nein"),
  persistRefused: qsTranslate(
    "yaro::WebPage",
    "Der Browser sagt nicht zu, den Speicher dieser Seite zu behalten: Wird sein Speicher knapp, kann er das Archiv löschen. „Archiv sichern…“ legt eine Kopie in einen Ordner."
  ),
  storageNearlyFull: qsTranslate(
    "yaro::WebPage",
    "Der Speicher des Browsers für diese Seite ist fast voll (%1 MB von %2 MB belegt): Bald lassen sich keine Übertragungen mehr archivieren."
  ),
  archiveNotLoaded: qsTranslate("yaro::WebPage", "Das Archiv im Browser lässt sich nicht lesen: %1"),
  archiveNotWritten: qsTranslate("yaro::WebPage", "Das Archiv im Browser lässt sich nicht schreiben: %1"),
  archiveSavedInFolder: qsTranslate("yaro::WebPage", "Das Archiv ist im Ordner %1 gesichert (unter yaro/archive)."),
  archiveSavedAsZip: qsTranslate("yaro::WebPage", "Das Archiv liegt als %1 im Download-Ordner des Browsers."),
  archiveNotSaved: qsTranslate("yaro::WebPage", "Das Archiv ist nicht gesichert: %1"),
  archiveImported: qsTranslate("yaro::WebPage", "Aus %1 eingelesen: %2 Übertragungen; schon im Archiv: %3."),
  archiveNotImported: qsTranslate("yaro::WebPage", "%1 lässt sich nicht einlesen: %2"),
};
