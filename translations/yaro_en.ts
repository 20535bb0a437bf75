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
        <source>Die Datei %1 kann nicht gelesen werden: Sie ist größer als %2 MiB</source>
        <translation>The file %1 cannot be read: it is larger than %2 MiB</translation>
    </message>
    <message>
        <source>Logbuch-Eintrag %1: %2</source>
        <translation>Logbook entry %1: %2</translation>
    </message>
    <message>
        <source>Zeitstempel ergibt negative Zeit (%1)</source>
        <translation>time stamp gives a negative time (%1)</translation>
    </message>
    <message>
        <source>%1 %2 ist keine gültige BCD-Zahl</source>
        <translation>%1 %2 is not a valid BCD number</translation>
    </message>
    <message>
        <source>Profilposition %1 liegt außerhalb des Profilspeichers (1 bis %2)</source>
        <translation>Profile position %1 lies outside the profile memory (1 to %2)</translation>
    </message>
    <message>
        <source>Stunden der Oberflächenpause</source>
        <translation>surface interval hours</translation>
    </message>
    <message>
        <source>Minuten der Oberflächenpause</source>
        <translation>surface interval minutes</translation>
    </message>
    <message>
        <source>Tauchgang %1: ungültige Profillänge %2</source>
        <translation>Dive %1: invalid profile length %2</translation>
    </message>
    <message>
        <source>Profil %1: Position %2 liegt außerhalb des Profilspeichers</source>
        <translation>Profile %1: position %2 lies outside the profile memory</translation>
    </message>
    <message>
        <source>Ergebnis einer Rechnung liegt außerhalb des Bereichs einer 32-Bit-Zahl</source>
        <translation>Result of a calculation lies outside the range of a 32-bit number</translation>
    </message>
    <message>
        <source>Unbekanntes Modell (Code %1)</source>
        <translation>Unknown model (code %1)</translation>
    </message>
    <message>
        <source>Profil – Tauchgang %1, %2 %3</source>
        <translation>Profile – dive %1, %2 %3</translation>
    </message>
    <message>
        <source>%1 fehlt; erwartet wird „%2…“.</source>
        <translation>%1 is missing; “%2…” is expected.</translation>
    </message>
    <message>
        <source>%1 endet ohne Zeilenumbruch.</source>
        <translation>%1 ends without a line break.</translation>
    </message>
    <message>
        <source>%1 ist nicht lesbar: „%2“.</source>
        <translation>%1 cannot be read: “%2”.</translation>
    </message>
    <message>
        <source>Zeile %1 des Übertragungsprotokolls</source>
        <translation>Line %1 of the transfer record</translation>
    </message>
    <message>
        <source>%1 nennt die Version %2; diese Version von YARO liest nur die Version %3.</source>
        <translation>%1 names version %2; this version of YARO reads only version %3.</translation>
    </message>
    <message>
        <source>%1 folgt auf das Ende des Protokolls.</source>
        <translation>%1 follows the end of the record.</translation>
    </message>
    <message>
        <source>Wert %1 passt nicht in das Feld an Position %2 des Logbuch-Datensatzes</source>
        <translation>value %1 does not fit into the field at position %2 of the logbook record</translation>
    </message>
    <message>
        <source>Wert %1 passt nicht in Byte %2 des Logbuch-Datensatzes</source>
        <translation>value %1 does not fit into byte %2 of the logbook record</translation>
    </message>
    <message>
        <source>Ungültige Portnummer in %1: &quot;%2&quot;</source>
        <translation>Invalid port number in %1: &quot;%2&quot;</translation>
    </message>
    <message>
        <source>%1.</source>
        <translation>%1.</translation>
    </message>
    <message>
        <source>Es gibt keinen Ordner für das Archiv: Weder XDG_DATA_HOME noch HOME nennen einen absoluten Pfad</source>
        <translation>There is no folder for the archive: neither XDG_DATA_HOME nor HOME names an absolute path</translation>
    </message>
    <message>
        <source>Im Ordner %1 sind alle %2 Namen der Sekunde %3 vergeben</source>
        <translation>In the folder %1 all %2 names of the second %3 are taken</translation>
    </message>
    <message>
        <source>Das Übertragungsprotokoll %1 ist zu groß</source>
        <translation>The transfer record %1 is too large</translation>
    </message>
    <message>
        <source>Das Übertragungsprotokoll %1 wurde inzwischen verändert und wird nicht ersetzt</source>
        <translation>The transfer record %1 has been changed meanwhile and is not replaced</translation>
    </message>
    <message>
        <source>%1
Der Name der Datei %2 nennt keine Übertragungszeit</source>
        <translation>%1
The name of the file %2 names no transfer time</translation>
    </message>
    <message>
        <source>Die Datei %1 kann nicht angelegt werden: %2</source>
        <translation>The file %1 cannot be created: %2</translation>
    </message>
    <message>
        <source>Die Datei %1 kann nicht angelegt werden</source>
        <translation>The file %1 cannot be created</translation>
    </message>
    <message>
        <source>Fehler beim Schreiben der Datei %1: %2</source>
        <translation>Error writing the file %1: %2</translation>
    </message>
    <message>
        <source>Die Datei %1 kann nicht angelegt werden: Ein Ordner steht an ihrer Stelle</source>
        <translation>The file %1 cannot be created: a folder is in its place</translation>
    </message>
    <message>
        <source>Die Datei %1 kann nicht abgelegt werden: %2</source>
        <translation>The file %1 cannot be put in place: %2</translation>
    </message>
    <message>
        <source>Das Ziel der Verknüpfung ist %1, keine gewöhnliche Datei</source>
        <translation>The link&apos;s target is %1, not a regular file</translation>
    </message>
    <message>
        <source>Die Datei %1 ist kein Speicherabbild: mehr als %2 statt %2 Bytes</source>
        <translation>The file %1 is not a memory image: more than %2 instead of %2 bytes</translation>
    </message>
    <message>
        <source>Die Datei %1 ist kein Speicherabbild: %2 statt %3 Bytes</source>
        <translation>The file %1 is not a memory image: %2 instead of %3 bytes</translation>
    </message>
    <message>
        <source>Der Ordner %1 kann nicht angelegt werden: %2</source>
        <translation>The folder %1 cannot be created: %2</translation>
    </message>
    <message>
        <source>Die Datei %1 kann nicht gelesen werden: %2</source>
        <translation>The file %1 cannot be read: %2</translation>
    </message>
    <message>
        <source>Sie ist %1, keine gewöhnliche Datei</source>
        <translation>It is %1, not a regular file</translation>
    </message>
    <message>
        <source>ein Ordner</source>
        <translation>a folder</translation>
    </message>
    <message>
        <source>ein Gerät</source>
        <translation>a device</translation>
    </message>
    <message>
        <source>eine benannte Pipe</source>
        <translation>a named pipe</translation>
    </message>
    <message>
        <source>ein Socket</source>
        <translation>a socket</translation>
    </message>
    <message>
        <source>Der Datenträger ist voll</source>
        <translation>The disk is full</translation>
    </message>
    <message>
        <source>Das Speicherkontingent ist erschöpft</source>
        <translation>The disk quota is used up</translation>
    </message>
    <message>
        <source>Der Zugriff ist nicht erlaubt</source>
        <translation>Access is not permitted</translation>
    </message>
    <message>
        <source>Die Datei oder der Ordner ist nicht vorhanden</source>
        <translation>The file or folder does not exist</translation>
    </message>
    <message>
        <source>Der Pfad ist ein Ordner</source>
        <translation>The path is a folder</translation>
    </message>
    <message>
        <source>Ein Teil des Pfads ist kein Ordner</source>
        <translation>A part of the path is not a folder</translation>
    </message>
    <message>
        <source>Das Dateisystem ist schreibgeschützt</source>
        <translation>The file system is read-only</translation>
    </message>
    <message>
        <source>Die Datei ist zu groß</source>
        <translation>The file is too large</translation>
    </message>
    <message>
        <source>Der Name oder der Pfad ist zu lang</source>
        <translation>The name or the path is too long</translation>
    </message>
    <message>
        <source>Es ist ein Ein-/Ausgabefehler aufgetreten</source>
        <translation>An input/output error occurred</translation>
    </message>
    <message>
        <source>Das Gerät ist nicht vorhanden</source>
        <translation>The device does not exist</translation>
    </message>
    <message>
        <source>Der Empfänger hat die Verbindung geschlossen</source>
        <translation>The receiver has closed the connection</translation>
    </message>
    <message>
        <source>Die Datei oder der Ordner ist bereits vorhanden</source>
        <translation>The file or folder already exists</translation>
    </message>
    <message>
        <source>Der Pfad enthält zu viele symbolische Verknüpfungen</source>
        <translation>The path contains too many symbolic links</translation>
    </message>
    <message>
        <source>Das Gerät oder die Datei ist belegt</source>
        <translation>The device or file is busy</translation>
    </message>
    <message>
        <source>Das ist keine serielle Schnittstelle</source>
        <translation>This is not a serial port</translation>
    </message>
    <message>
        <source>Das Speicherabbild lässt sich nicht packen (bzip2-Fehler %1).</source>
        <translation>The memory image cannot be compressed (bzip2 error %1).</translation>
    </message>
    <message>
        <source>Das Speicherabbild der UDDF-Datei ist kein gültiges Base64.</source>
        <translation>The memory image of the UDDF file is not valid Base64.</translation>
    </message>
    <message>
        <source>Das Speicherabbild der UDDF-Datei ist größer als %1 Bytes.</source>
        <translation>The memory image of the UDDF file is larger than %1 bytes.</translation>
    </message>
    <message>
        <source>Das Speicherabbild der UDDF-Datei ist beschädigt (kein vollständiger bzip2-Strom).</source>
        <translation>The memory image of the UDDF file is damaged (no complete bzip2 stream).</translation>
    </message>
    <message>
        <source>Die Datei %1 ist keine lesbare UDDF-Datei: %2</source>
        <translation>The file %1 is not a readable UDDF file: %2</translation>
    </message>
    <message>
        <source>Fehler in Zeile %1</source>
        <translation>error in line %1</translation>
    </message>
    <message>
        <source>kein Element uddf</source>
        <translation>no uddf element</translation>
    </message>
    <message>
        <source>größer als %1 MiB</source>
        <translation>larger than %1 MiB</translation>
    </message>
    <message>
        <source>Das Speicherabbild der UDDF-Datei hat %1 statt %2 Bytes.</source>
        <translation>The memory image of the UDDF file has %1 instead of %2 bytes.</translation>
    </message>
    <message>
        <source>Die Übertragungszeit „%1“ des Speicherabbilds der UDDF-Datei ist kein gültiger Zeitpunkt.</source>
        <translation>The transfer time “%1” of the UDDF file&apos;s memory image is not a valid point in time.</translation>
    </message>
    <message>
        <source>Die Datei %1 enthält kein Speicherabbild des Tauchcomputers (divecomputerdump).</source>
        <translation>The file %1 holds no memory image of the dive computer (divecomputerdump).</translation>
    </message>
    <message>
        <source>Der Zugriff auf %1 wurde verweigert; Mitglieder der Gruppe %2 dürfen ihn öffnen.</source>
        <translation>Access to %1 was denied; members of the group %2 may open it.</translation>
    </message>
    <message>
        <source>Der Zugriff auf %1 wurde verweigert.</source>
        <translation>Access to %1 was denied.</translation>
    </message>
    <message>
        <source>An %1 ist kein Gerät angeschlossen.</source>
        <translation>No device is connected to %1.</translation>
    </message>
    <message>
        <source>%1 wird von einem anderen Programm benutzt.</source>
        <translation>%1 is used by another program.</translation>
    </message>
    <message>
        <source>%1 lässt sich nicht öffnen: %2.</source>
        <translation>%1 cannot be opened: %2.</translation>
    </message>
    <message>
        <source>%1 ist durch die Sperrdatei %2 gesperrt, die kein Programm nennt. Benutzt kein Programm den Port, löschen Sie die Datei.</source>
        <translation>%1 is locked by the lock file %2, which names no program. If no program uses the port, delete the file.</translation>
    </message>
    <message>
        <source>%1 ist gesperrt: An der Stelle der Sperrdatei %2 liegt ein Ordner. Entfernen Sie ihn.</source>
        <translation>%1 is locked: a folder lies where the lock file %2 belongs. Remove it.</translation>
    </message>
    <message>
        <source>Für %1 lässt sich keine Sperrdatei anlegen: Kein Sperrordner nimmt eine Datei auf (%2).</source>
        <translation>No lock file can be created for %1: no lock folder takes a file (%2).</translation>
    </message>
    <message>
        <source>Der Port %1 nimmt die Baudrate %2 nicht an.</source>
        <translation>The port %1 does not take the baud rate %2.</translation>
    </message>
    <message>
        <source>Der Port %1 nimmt %2 Datenbits nicht an.</source>
        <translation>The port %1 does not take %2 data bits.</translation>
    </message>
    <message>
        <source>Der Port %1 nimmt %2 Stoppbits nicht an.</source>
        <translation>The port %1 does not take %2 stop bits.</translation>
    </message>
    <message>
        <source>Der Port %1 nimmt die Parität nicht an.</source>
        <translation>The port %1 does not take the parity.</translation>
    </message>
    <message>
        <source>Der Port %1 lässt DTR und RTS nicht setzen: %2.</source>
        <translation>The port %1 does not let DTR and RTS be set: %2.</translation>
    </message>
    <message>
        <source>Der Port %1 ist nicht geöffnet.</source>
        <translation>The port %1 is not open.</translation>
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
