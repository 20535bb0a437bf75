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
};
