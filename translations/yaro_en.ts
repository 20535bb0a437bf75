<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="de_DE">
<context>
    <name>AboutBox</name>
    <message>
        <source>YARO</source>
        <translation>YARO</translation>
    </message>
    <message>
        <source>Quenmar</source>
        <translation>Quenmar</translation>
    </message>
    <message>
        <source>Version %1 (Build: 355)</source>
        <translation>Version %1 (Build: 355)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>DisclaimerDialog</name>
    <message>
        <source>YARO - Haftungsausschluß</source>
        <translation>YARO - Disclaimer</translation>
    </message>
    <message>
        <source>Quenmar</source>
        <translation>Quenmar</translation>
    </message>
    <message>
        <source>Dieses Programm wurde nach bestem Wissen erstellt und mit Sorgfalt getestet!</source>
        <translation>This program was made to the best of our knowledge and carefully tested!</translation>
    </message>
    <message>
        <source>Dennoch sind Fehler nicht ganz auszuschließen. Der Autor übernimmt daher keine</source>
        <translation>Still, errors cannot be ruled out entirely. The author therefore accepts no</translation>
    </message>
    <message>
        <source>Haftung für Folgen die aus der Benutzung dieser Software entstehen.</source>
        <translation>liability for any consequences of using this software.</translation>
    </message>
    <message>
        <source>Die Benutzung dieser Software erfolgt auf eigene Gefahr!</source>
        <translation>You use this software at your own risk!</translation>
    </message>
    <message>
        <source>Alle genannten Warenzeichen gehören den jeweiligen Firmen.</source>
        <translation>All trademarks named belong to their owners.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>DiveListDialog</name>
    <message>
        <source>Computer Info</source>
        <translation>Computer Info</translation>
    </message>
    <message>
        <source>Gesamt TG:</source>
        <translation>All dives:</translation>
    </message>
    <message>
        <source>Tauchgänge:</source>
        <translation>Dives:</translation>
    </message>
    <message>
        <source>Batterie:</source>
        <translation>Battery:</translation>
    </message>
    <message>
        <source>Profile:</source>
        <translation>Profiles:</translation>
    </message>
    <message>
        <source>Aladin Datum:</source>
        <translation>Aladin date:</translation>
    </message>
    <message>
        <source>System Datum:</source>
        <translation>System date:</translation>
    </message>
    <message>
        <source>Aladin Serial #</source>
        <translation>Aladin serial #</translation>
    </message>
    <message>
        <source>Logb. Serial #</source>
        <translation>Logb. serial #</translation>
    </message>
    <message>
        <source>TG     Datum     Uhrzeit   Tiefe  Tauchzeit Intervall</source>
        <translation>No.    Date      Time      Depth  Dive time Interval</translation>
    </message>
    <message>
        <source>Bitte entfernen Sie die Stecker aus dem Tauchcomputer !</source>
        <translation>Please unplug the cable from the dive computer!</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abbruch</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>YARO</source>
        <translation>YARO</translation>
    </message>
    <message>
        <source>Schnittstellen</source>
        <translation>Ports</translation>
    </message>
    <message>
        <source>COM 1</source>
        <translation>COM 1</translation>
    </message>
    <message>
        <source>COM 2</source>
        <translation>COM 2</translation>
    </message>
    <message>
        <source>COM 3</source>
        <translation>COM 3</translation>
    </message>
    <message>
        <source>COM 4</source>
        <translation>COM 4</translation>
    </message>
    <message>
        <source>Pfad zum Logbuch-Programm eingeben !</source>
        <translation>Enter the path of the logbook program!</translation>
    </message>
    <message>
        <source>Datentransfer starten</source>
        <translation>Start transfer</translation>
    </message>
    <message>
        <source>Quenmar</source>
        <translation>Quenmar</translation>
    </message>
    <message>
        <source>Bitte beenden Sie alle Programme die auf die COM-Ports zugreifen !</source>
        <translation>Please close all programs that use the COM ports!</translation>
    </message>
    <message>
        <source>&amp;Optionen</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>&amp;Info</source>
        <translation>&amp;Info</translation>
    </message>
    <message>
        <source>Pfad zur .log &amp;Datei</source>
        <translation>Path of the .log &amp;file</translation>
    </message>
    <message>
        <source>Pfad zum &amp;Programm</source>
        <translation>Path of the &amp;program</translation>
    </message>
    <message>
        <source>Zusätzlich als &amp;UDDF speichern</source>
        <translation>Also save as &amp;UDDF</translation>
    </message>
    <message>
        <source>&amp;Beenden</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Haftungsausschluß</source>
        <translation>&amp;Disclaimer</translation>
    </message>
    <message>
        <source>Übertragungen &amp;archivieren</source>
        <translation>&amp;Archive transfers</translation>
    </message>
    <message>
        <source>Archivierte Übertragung ö&amp;ffnen…</source>
        <translation>&amp;Open archived transfer…</translation>
    </message>
</context>
<context>
    <name>ProfileWindow</name>
    <message>
        <source>Profil</source>
        <translation>Profile</translation>
    </message>
</context>
<context>
    <name>ProgressWindow</name>
    <message>
        <source>Datenübertragung</source>
        <translation>Data transfer</translation>
    </message>
    <message>
        <source>Datenübertragung am Aladin starten !</source>
        <translation>Start the transfer on the Aladin!</translation>
    </message>
    <message>
        <source>Datentransfer abbrechen</source>
        <translation>Cancel transfer</translation>
    </message>
</context>
<context>
    <name>yaro::CoreTexts</name>
    <message>
        <source>Bitte COM-Port auswählen !</source>
        <translation>Please choose a COM port!</translation>
    </message>
    <message>
        <source>Bitte Name incl. Pfad für Logbook eingeben!</source>
        <translation>Please enter the logbook&apos;s name and path!</translation>
    </message>
    <message>
        <source>Ungültige Pfadangabe !</source>
        <translation>Invalid path!</translation>
    </message>
    <message>
        <source>COM-Port bereits belegt!</source>
        <translation>COM port already in use!</translation>
    </message>
    <message>
        <source>Kommunikationsfehler!</source>
        <translation>Communication error!</translation>
    </message>
    <message>
        <source>Fehler bei der Datenübertragung!</source>
        <translation>Error in the data transfer!</translation>
    </message>
    <message>
        <source>Fehler: Datei existiert!</source>
        <translation>Error: file exists!</translation>
    </message>
    <message>
        <source>Fehler bei Dateizugriff !</source>
        <translation>Error accessing the file!</translation>
    </message>
    <message>
        <source>Profil</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>Für diesen Tauchgang ist kein Profil gespeichert.</source>
        <translation>No profile is stored for this dive.</translation>
    </message>
    <message>
        <source>Kein Tauchgang ausgewählt.</source>
        <translation>No dive selected.</translation>
    </message>
    <message>
        <source>Datenübertragung am Aladin starten!</source>
        <translation>Start the transfer on the Aladin!</translation>
    </message>
    <message>
        <source>    Empfange Daten vom Aladin !    </source>
        <translation>    Receiving data from the Aladin!    </translation>
    </message>
    <message>
        <source>TG     Datum     Uhrzeit   Tiefe  Tauchzeit Intervall</source>
        <translation>No.    Date      Time      Depth  Dive time Interval</translation>
    </message>
</context>
<context>
    <name>yaro::DiveListDialog</name>
    <message>
        <source>Profil anzeigen</source>
        <translation>Show profile</translation>
    </message>
    <message>
        <source>Mit vorigem Tauchgang zusammenfassen</source>
        <translation>Merge with previous dive</translation>
    </message>
</context>
<context>
    <name>yaro::DiveListFrontEnd</name>
    <message>
        <source>Neues Logbuch erstellen</source>
        <translation>Create new logbook</translation>
    </message>
</context>
<context>
    <name>yaro::FileChoice</name>
    <message>
        <source>Alle Dateien (*.*)</source>
        <translation>All files (*.*)</translation>
    </message>
    <message>
        <source>Program (*.exe)</source>
        <translation>Program (*.exe)</translation>
    </message>
    <message>
        <source>Alle Dateien (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>Programme</source>
        <translation>Programs</translation>
    </message>
    <message>
        <source>Programme (*)</source>
        <translation>Programs (*)</translation>
    </message>
    <message>
        <source>Logbook (*.log)</source>
        <translation>Logbook (*.log)</translation>
    </message>
    <message>
        <source>Program auswählen</source>
        <translation>Choose program</translation>
    </message>
    <message>
        <source>Logbook auswählen</source>
        <translation>Choose logbook</translation>
    </message>
    <message>
        <source>Archivierte Übertragung (*.bin)</source>
        <translation>Archived transfer (*.bin)</translation>
    </message>
    <message>
        <source>UDDF-Datei (*.uddf)</source>
        <translation>UDDF file (*.uddf)</translation>
    </message>
    <message>
        <source>Archivierte Übertragung öffnen</source>
        <translation>Open archived transfer</translation>
    </message>
</context>
<context>
    <name>yaro::Guarded</name>
    <message>
        <source>Unbekannter Fehler</source>
        <translation>Unknown error</translation>
    </message>
</context>
<context>
    <name>yaro::MainWindow</name>
    <message>
        <source>Pfad zur .log Datei eingeben !</source>
        <translation>Enter the path of the .log file!</translation>
    </message>
    <message>
        <source>Die Datei %1 wird nicht ersetzt.</source>
        <translation>The file %1 is not replaced.</translation>
    </message>
    <message>
        <source>Die Übertragungszeit wird dem Dateinamen entnommen.</source>
        <translation>The transfer time is taken from the file name.</translation>
    </message>
    <message>
        <source>Die Datei enthält mehrere Speicherabbilder. Welches soll geöffnet werden?</source>
        <translation>The file holds several memory images. Which one shall be opened?</translation>
    </message>
    <message>
        <source>Die damals gemachten Zusammenfassungen wieder anwenden?</source>
        <translation>Apply the merges made then again?</translation>
    </message>
    <message>
        <source>Die Tauchgänge sind im Archiv erhalten: %1.
„Optionen“ → „Archivierte Übertragung öffnen…“ schreibt sie in ein neues Logbuch.</source>
        <translation>The dives are kept in the archive: %1.
“Options” → “Open archived transfer…” writes them into a new logbook.</translation>
    </message>
</context>
<context>
    <name>yaro::TransferSession</name>
    <message>
        <source>Die Übertragung wird nicht archiviert: %1</source>
        <translation>The transfer is not archived: %1</translation>
    </message>
    <message>
        <source>Das Ende der Übertragung wird nicht im Archiv vermerkt: %1</source>
        <translation>The end of the transfer is not noted in the archive: %1</translation>
    </message>
</context>
</TS>
