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
    <message>
        <source>Tauchgänge</source>
        <translation>Dives</translation>
    </message>
</context>
<context>
    <name>LogbookWindow</name>
    <message>
        <source>Tauchbuch</source>
        <translation>Whole logbook</translation>
    </message>
    <message>
        <source>TG     Datum     Uhrzeit   Tiefe  Tauchzeit Intervall  Gerät</source>
        <translation>No.    Date      Time      Depth  Dive time Interval  Device</translation>
    </message>
    <message>
        <source>Profil</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>Als UDDF speichern…</source>
        <translation>Save as UDDF…</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Tauchgänge</source>
        <translation>Dives</translation>
    </message>
    <message>
        <source>Übergangene Dateien</source>
        <translation>Files left out</translation>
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
    <message>
        <source>&amp;Tauchbuch…</source>
        <translation>&amp;Whole logbook…</translation>
    </message>
    <message>
        <source>Nur &amp;neue Tauchgänge speichern</source>
        <translation>Save only &amp;new dives</translation>
    </message>
    <message>
        <source>Pfad zur .log-Datei</source>
        <translation>Path of the .log file</translation>
    </message>
    <message>
        <source>Pfad zum Logbuch-Programm</source>
        <translation>Path of the logbook program</translation>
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
    <message>
        <source>Übertragung</source>
        <translation>Transfer</translation>
    </message>
    <message>
        <source>Empfangene Bytes</source>
        <translation>Bytes received</translation>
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
        <source>%1 neuer Tauchgang</source>
        <translation>%1 new dive</translation>
    </message>
    <message>
        <source>%1 neue Tauchgänge</source>
        <translation>%1 new dives</translation>
    </message>
    <message>
        <source>Keine neuen Tauchgänge: Es wird keine Datei geschrieben.</source>
        <translation>No new dives: no file is written.</translation>
    </message>
    <message>
        <source>TG     Datum     Uhrzeit   Tiefe  Tauchzeit Intervall</source>
        <translation>No.    Date      Time      Depth  Dive time Interval</translation>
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
    <message>
        <source>Die Zusammenführung von %1 mit %2 ist in der Übertragung %3 nicht möglich; die beiden Tauchgänge bleiben dort getrennt.</source>
        <translation>The merge of %1 with %2 is not possible in the transfer %3; the two dives stay apart there.</translation>
    </message>
    <message>
        <source>Die Übertragung %1 wird übergangen: %2.</source>
        <translation>The transfer %1 is passed over: %2.</translation>
    </message>
    <message>
        <source>Die Datei %1 wird übergangen: %2</source>
        <translation>The file %1 is passed over: %2</translation>
    </message>
    <message>
        <source>Sie gehört nicht zum Archiv</source>
        <translation>It is not part of the archive</translation>
    </message>
    <message>
        <source>länger als jedes Übertragungsprotokoll</source>
        <translation>longer than any transfer record</translation>
    </message>
    <message>
        <source>%1 Die Übertragung wird ohne ihr Protokoll gelesen</source>
        <translation>%1 The transfer is read without its record</translation>
    </message>
    <message>
        <source>%1 Sie wird übergangen.</source>
        <translation>%1 It is passed over.</translation>
    </message>
    <message>
        <source>Das Speicherabbild ist beschädigt (Prüfsumme, Synchronisation oder Endzeiger falsch)</source>
        <translation>The memory image is damaged (checksum, sync or end pointer wrong)</translation>
    </message>
    <message>
        <source>Das Speicherabbild gehört zum Tauchcomputer %1, nicht zu %2</source>
        <translation>The memory image belongs to the dive computer %1, not to %2</translation>
    </message>
    <message>
        <source>Der Ordner %1 wird übergangen: %2.</source>
        <translation>The folder %1 is passed over: %2.</translation>
    </message>
    <message>
        <source>Zeit (min)</source>
        <translation>Time (min)</translation>
    </message>
    <message>
        <source>Tiefe (m)</source>
        <translation>Depth (m)</translation>
    </message>
    <message>
        <source>Kein Gerät angeschlossen</source>
        <translation>No device connected</translation>
    </message>
    <message>
        <source>%1 – %2</source>
        <translation>%1 – %2</translation>
    </message>
    <message>
        <source>Die Verbindung über %1 ist abgebrochen.</source>
        <translation>The connection through %1 was lost.</translation>
    </message>
    <message>
        <source>Die Übertragung wird nicht archiviert: %1</source>
        <translation>The transfer is not archived: %1</translation>
    </message>
    <message>
        <source>Das Ende der Übertragung wird nicht im Archiv vermerkt: %1</source>
        <translation>The end of the transfer is not noted in the archive: %1</translation>
    </message>
    <message>
        <source>Eine unvollständig abgelegte Übertragung wurde als %1 übernommen (Übertragungszeit aus der Änderungszeit der Datei).</source>
        <translation>A transfer that was not completely put in place has been taken up as %1 (its transfer time from the file&apos;s modification time).</translation>
    </message>
    <message>
        <source>Die Datei %1 ist eine unvollständig abgelegte Übertragung. Sie wird als Übertragung %2 gelesen (Übertragungszeit aus der Änderungszeit der Datei), kann aber nicht umbenannt werden: %3.</source>
        <translation>The file %1 is a transfer that was not completely put in place. It is read as the transfer %2 (its transfer time from the file&apos;s modification time), but it cannot be renamed: %3.</translation>
    </message>
    <message>
        <source>ein Wert länger als %1 Bytes</source>
        <translation>a value longer than %1 bytes</translation>
    </message>
    <message>
        <source>mehr als %1 Speicherabbilder</source>
        <translation>more than %1 memory images</translation>
    </message>
    <message>
        <source>Das Speicherabbild lässt sich nicht entpacken.</source>
        <translation>The memory image cannot be decompressed.</translation>
    </message>
    <message>
        <source>Das Speicherabbild der UDDF-Datei ist beschädigt (Daten hinter dem bzip2-Strom).</source>
        <translation>The memory image of the UDDF file is damaged (data behind the bzip2 stream).</translation>
    </message>
    <message>
        <source>das Element uddf steht nicht im Namensraum %1</source>
        <translation>the uddf element is not in the namespace %1</translation>
    </message>
    <message>
        <source>Das Speicherabbild in der Datei %1 besteht die Prüfung nicht.</source>
        <translation>The memory image in the file %1 fails its check.</translation>
    </message>
    <message>
        <source>Der Tauchgang hat keine Profilpunkte.</source>
        <translation>The dive has no profile points.</translation>
    </message>
    <message>
        <source>Die Verknüpfung zeigt ins Leere</source>
        <translation>The link points to nothing</translation>
    </message>
    <message>
        <source>Es ist kein Ordner</source>
        <translation>It is not a folder</translation>
    </message>
    <message>
        <source>Das Archiv %1 kann nicht gelesen werden: %2</source>
        <translation>The archive %1 cannot be read: %2</translation>
    </message>
    <message>
        <source>Der Ordner %1 des Archivs kann nicht gelesen werden: %2</source>
        <translation>The archive&apos;s folder %1 cannot be read: %2</translation>
    </message>
    <message>
        <source>%1 Jeder Tauchgang gilt als neu.</source>
        <translation>%1 Every dive counts as new.</translation>
    </message>
    <message>
        <source>Die Datei kann nicht auf ein anderes Dateisystem verlegt werden</source>
        <translation>The file cannot be moved to another file system</translation>
    </message>
    <message>
        <source>Das Programm hat zu viele Dateien geöffnet</source>
        <translation>The program has too many files open</translation>
    </message>
    <message>
        <source>Das System hat zu viele Dateien geöffnet</source>
        <translation>The system has too many files open</translation>
    </message>
    <message>
        <source>Der Arbeitsspeicher reicht nicht aus</source>
        <translation>There is not enough memory</translation>
    </message>
    <message>
        <source>Das ist gerade nicht möglich</source>
        <translation>That is not possible at the moment</translation>
    </message>
    <message>
        <source>Ein Signal hat den Vorgang unterbrochen</source>
        <translation>A signal interrupted the operation</translation>
    </message>
    <message>
        <source>Das System nimmt den Vorgang nicht an</source>
        <translation>The system does not accept the operation</translation>
    </message>
    <message>
        <source>Die Datei wird gerade ausgeführt</source>
        <translation>The file is being run</translation>
    </message>
    <message>
        <source>Der Ordner ist nicht leer</source>
        <translation>The folder is not empty</translation>
    </message>
    <message>
        <source>Es gibt zu viele Verknüpfungen</source>
        <translation>There are too many links</translation>
    </message>
    <message>
        <source>Das Dateisystem oder das Gerät kann das nicht</source>
        <translation>The file system or the device cannot do that</translation>
    </message>
    <message>
        <source>Die Zeit ist abgelaufen</source>
        <translation>The time ran out</translation>
    </message>
    <message>
        <source>Die Datei auf dem Netzlaufwerk ist nicht mehr gültig</source>
        <translation>The file on the network drive is no longer valid</translation>
    </message>
    <message>
        <source>Die Datei ist nicht geöffnet</source>
        <translation>The file is not open</translation>
    </message>
    <message>
        <source>Es ist der Systemfehler %1 aufgetreten</source>
        <translation>System error %1 occurred</translation>
    </message>
    <message>
        <source>Keine serielle Schnittstelle</source>
        <translation>Not a serial port</translation>
    </message>
    <message>
        <source>%1 wird vom Programm „%2“ (Prozess %3) benutzt.</source>
        <translation>%1 is used by the program “%2” (process %3).</translation>
    </message>
    <message>
        <source>„%1“  %2</source>
        <translation>“%1”  %2</translation>
    </message>
    <message>
        <source>%1  %2</source>
        <translation>%1  %2</translation>
    </message>
    <message>
        <source>Tauchgang %1, %2 %3</source>
        <translation>Dive %1, %2 %3</translation>
    </message>
    <message>
        <source>%1: größte Tiefe %2 m, Tauchzeit %3 min, keine Profilpunkte.</source>
        <translation>%1: maximum depth %2 m, dive time %3 min, no profile points.</translation>
    </message>
    <message>
        <source>%1: größte Tiefe %2 m, Tauchzeit %3 min, %4 Profilpunkte, am tiefsten nach %5 min.</source>
        <translation>%1: maximum depth %2 m, dive time %3 min, %4 profile points, deepest after %5 min.</translation>
    </message>
    <message>
        <source>Seit 5 Sekunden kommen keine Daten. Kabel prüfen oder abbrechen.</source>
        <translation>No data for 5 seconds. Check the cable or cancel.</translation>
    </message>
    <message>
        <source>Die Übertragung %1 wird nicht übernommen: %2</source>
        <translation>The transfer %1 is not taken in: %2</translation>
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
    <message>
        <source>Zum Profil wechseln</source>
        <translation>Switch to the profile</translation>
    </message>
    <message>
        <source>… und %1 weitere.</source>
        <translation>… and %1 more.</translation>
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
    <message>
        <source>Als UDDF speichern</source>
        <translation>Save as UDDF</translation>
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
    <name>yaro::LogbookWindow</name>
    <message>
        <source>Profil anzeigen</source>
        <translation>Show profile</translation>
    </message>
    <message>
        <source>Im Archiv ist kein Tauchgang.</source>
        <translation>The archive holds no dive.</translation>
    </message>
    <message>
        <source>Die Datei %1 wird nicht ersetzt.</source>
        <translation>The file %1 is not replaced.</translation>
    </message>
    <message>
        <source>Die UDDF-Datei %1 wurde geschrieben.</source>
        <translation>The UDDF file %1 has been written.</translation>
    </message>
    <message>
        <source>Zum Profil wechseln</source>
        <translation>Switch to the profile</translation>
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
    <message>
        <source>Das empfangene Speicherabbild liegt in %1.</source>
        <translation>The received memory image is in %1.</translation>
    </message>
    <message>
        <source>Kabel und Tauchcomputer prüfen, dann die Übertragung neu starten.</source>
        <translation>Check the cable and the dive computer, then start the transfer again.</translation>
    </message>
</context>
<context>
    <name>yaro::TextLanguage</name>
    <message>
        <source>--language braucht einen Wert: de oder en</source>
        <translation>--language needs a value: de or en</translation>
    </message>
    <message>
        <source>Unbekannte Sprache „%1“: --language kennt de und en</source>
        <translation>Unknown language “%1”: --language knows de and en</translation>
    </message>
    <message>
        <source>%1 ist mehrfach angegeben</source>
        <translation>%1 is given more than once</translation>
    </message>
</context>
<context>
    <name>yaro::WebPage</name>
    <message>
        <source>Dieser Browser kann keine serielle Schnittstelle öffnen. Vom Tauchcomputer laden Chrome, Edge und Opera unter Windows, macOS, Linux und ChromeOS. Gespeicherte Dateien lassen sich auch hier öffnen.</source>
        <translation>This browser cannot open a serial port. Chrome, Edge and Opera on Windows, macOS, Linux and ChromeOS download from the dive computer. Saved files can be opened here too.</translation>
    </message>
    <message>
        <source>Den zuvor gewählten Port wieder verwenden</source>
        <translation>Use the port chosen before again</translation>
    </message>
    <message>
        <source>Datei öffnen…</source>
        <translation>Open file…</translation>
    </message>
    <message>
        <source>Ein Speicherabbild, eine archivierte Übertragung (.bin) oder eine UDDF-Datei von YARO hierher ziehen oder mit „Datei öffnen…“ wählen.</source>
        <translation>Drop a memory image, an archived transfer (.bin) or a UDDF file from YARO here, or choose it with “Open file…”.</translation>
    </message>
    <message>
        <source>Sprache</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Optionen</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Übertragungszeit</source>
        <translation>Transfer time</translation>
    </message>
    <message>
        <source>Wann wurde das Speicherabbild %1 übertragen? Die Tauchgänge erhalten ihre Daten von dieser Zeit aus.</source>
        <translation>When was the memory image %1 transferred? The dives get their dates from this time.</translation>
    </message>
    <message>
        <source>Bitte Datum und Uhrzeit der Übertragung angeben.</source>
        <translation>Please give the date and time of the transfer.</translation>
    </message>
    <message>
        <source>Der Browser kann den Port nicht öffnen: %1</source>
        <translation>The browser cannot open the port: %1</translation>
    </message>
    <message>
        <source>Die Verbindung über den gewählten Port ist abgebrochen.</source>
        <translation>The connection through the chosen port was lost.</translation>
    </message>
    <message>
        <source>Der Port meldet beim Lesen einen Fehler: %1</source>
        <translation>The port reports an error while reading: %1</translation>
    </message>
    <message>
        <source>Der Kern von YARO (yaro_core.wasm) lässt sich nicht laden: %1</source>
        <translation>YARO&apos;s core (yaro_core.wasm) cannot be loaded: %1</translation>
    </message>
    <message>
        <source>Die Datei %1 ist gespeichert, wo Sie sie abgelegt haben.</source>
        <translation>The file %1 is saved where you put it.</translation>
    </message>
    <message>
        <source>Die Datei %1 liegt im Download-Ordner des Browsers.</source>
        <translation>The file %1 is in the browser&apos;s download folder.</translation>
    </message>
    <message>
        <source>Die Datei %1 ist nicht gespeichert.</source>
        <translation>The file %1 is not saved.</translation>
    </message>
    <message>
        <source>Logbuch speichern…</source>
        <translation>Save logbook…</translation>
    </message>
    <message>
        <source>Eine Webseite kann kein Programm starten: Öffnen Sie die .log-Datei im Logbuch-Programm (dessen Import von Aladin-Logbüchern); die .uddf-Datei nimmt jedes Logbuch-Programm auf, das UDDF importiert.</source>
        <translation>A web page cannot start a program: open the .log file in the logbook program (its import of Aladin logbooks); the .uddf file is taken by every logbook program that imports UDDF.</translation>
    </message>
    <message>
        <source>Zurück zum Start</source>
        <translation>Back to the start</translation>
    </message>
    <message>
        <source>Archiv</source>
        <translation>Archive</translation>
    </message>
    <message>
        <source>Archiv sichern…</source>
        <translation>Back up archive…</translation>
    </message>
    <message>
        <source>Archiv einlesen…</source>
        <translation>Import archive…</translation>
    </message>
    <message>
        <source>Archiv aus .zip einlesen…</source>
        <translation>Import archive from .zip…</translation>
    </message>
    <message>
        <source>Der Browser hält das Archiv im Speicher dieser Seite. Wer die Daten der Website im Browser löscht, löscht auch das Archiv: „Archiv sichern…“ legt eine Kopie in einen Ordner.</source>
        <translation>The browser keeps the archive in this page&apos;s storage. Clearing the site&apos;s data in the browser deletes the archive too: “Back up archive…” puts a copy into a folder.</translation>
    </message>
    <message>
        <source>Im Archiv ist keine Übertragung.</source>
        <translation>The archive holds no transfer.</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Der Browser sagt nicht zu, den Speicher dieser Seite zu behalten: Wird sein Speicher knapp, kann er das Archiv löschen. „Archiv sichern…“ legt eine Kopie in einen Ordner.</source>
        <translation>The browser does not promise to keep this page&apos;s storage: when it runs short of space it may delete the archive. “Back up archive…” puts a copy into a folder.</translation>
    </message>
    <message>
        <source>Der Speicher des Browsers für diese Seite ist fast voll (%1 MB von %2 MB belegt): Bald lassen sich keine Übertragungen mehr archivieren.</source>
        <translation>The browser&apos;s storage for this page is nearly full (%1 MB of %2 MB used): soon no more transfers can be archived.</translation>
    </message>
    <message>
        <source>Das Archiv im Browser lässt sich nicht lesen: %1</source>
        <translation>The archive in the browser cannot be read: %1</translation>
    </message>
    <message>
        <source>Das Archiv im Browser lässt sich nicht schreiben: %1</source>
        <translation>The archive in the browser cannot be written: %1</translation>
    </message>
    <message>
        <source>Das Archiv ist im Ordner %1 gesichert (unter yaro/archive).</source>
        <translation>The archive is backed up in the folder %1 (below yaro/archive).</translation>
    </message>
    <message>
        <source>Das Archiv liegt als %1 im Download-Ordner des Browsers.</source>
        <translation>The archive is in the browser&apos;s download folder as %1.</translation>
    </message>
    <message>
        <source>Das Archiv ist nicht gesichert: %1</source>
        <translation>The archive is not backed up: %1</translation>
    </message>
    <message>
        <source>Aus %1 eingelesen: %2 Übertragungen; schon im Archiv: %3.</source>
        <translation>Imported from %1: %2 transfers; already in the archive: %3.</translation>
    </message>
    <message>
        <source>%1 lässt sich nicht einlesen: %2</source>
        <translation>%1 cannot be imported: %2</translation>
    </message>
</context>
<context>
    <name>yaro::cli</name>
    <message>
        <source>Strg+C kann nicht abgefangen werden.</source>
        <translation>Ctrl+C cannot be caught.</translation>
    </message>
    <message>
        <source>%1  Gerät</source>
        <translation>%1  Device</translation>
    </message>
    <message>
        <source>Im Archiv ist kein Tauchgang.</source>
        <translation>The archive holds no dive.</translation>
    </message>
    <message>
        <source>Das Archiv hält Tauchgänge von %1 Tauchcomputern, ein Logbuch (--log) nennt nur einen; --device SERIAL wählt den, dessen Tauchgänge in das Logbuch kommen (--uddf nimmt alle auf).</source>
        <translation>The archive holds dives of %1 dive computers, and a logbook (--log) names only one; --device SERIAL chooses the one whose dives go into the logbook (--uddf takes them all).</translation>
    </message>
    <message>
        <source>Es wird keine Datei geschrieben.</source>
        <translation>No file is written.</translation>
    </message>
    <message>
        <source>Die Datei %1 ist zu groß</source>
        <translation>The file %1 is too large</translation>
    </message>
    <message>
        <source>Das Übertragungsprotokoll %1 gibt die Übertragungszeit des archivierten Speicherabbilds nicht an: %2 Mit --transfer-time &quot;JJJJ-MM-TT HH:MM:SS&quot; wird es umgewandelt.</source>
        <translation>The transfer record %1 does not give the transfer time of the archived memory image: %2 With --transfer-time &quot;YYYY-MM-DD HH:MM:SS&quot; it is converted.</translation>
    </message>
    <message>
        <source>Die Datei %1 enthält %2 Speicherabbilder:
%3--dump-index N wählt eines davon.</source>
        <translation>The file %1 holds %2 memory images:
%3--dump-index N chooses one of them.</translation>
    </message>
    <message>
        <source>Die Datei %1 enthält 1 Speicherabbild, kein Speicherabbild %2.</source>
        <translation>The file %1 holds 1 memory image, no memory image %2.</translation>
    </message>
    <message>
        <source>Die Datei %1 enthält %2 Speicherabbilder, kein Speicherabbild %3.</source>
        <translation>The file %1 holds %2 memory images, no memory image %3.</translation>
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
        <source>Gesamt TG:</source>
        <translation>All dives:</translation>
    </message>
    <message>
        <source>Batterie:</source>
        <translation>Battery:</translation>
    </message>
    <message>
        <source>Aladin Serial #</source>
        <translation>Aladin serial #</translation>
    </message>
    <message>
        <source>Tauchgänge:</source>
        <translation>Dives:</translation>
    </message>
    <message>
        <source>Profile:</source>
        <translation>Profiles:</translation>
    </message>
    <message>
        <source>die Liste hat keine Tauchgänge</source>
        <translation>the list has no dives</translation>
    </message>
    <message>
        <source>die Liste hat nur die Tauchgänge 1 bis %1</source>
        <translation>the list has only the dives 1 to %1</translation>
    </message>
    <message>
        <source>vor ihm liegt kein Tauchgang</source>
        <translation>no dive comes before it</translation>
    </message>
    <message>
        <source>für ihn ist keine Oberflächenpause gespeichert</source>
        <translation>no surface interval is stored for it</translation>
    </message>
    <message>
        <source>die Oberflächenpause vor ihm ist länger als 10 Minuten</source>
        <translation>the surface interval before it is longer than 10 minutes</translation>
    </message>
    <message>
        <source>beide Tauchzeiten zusammen wären länger als 259 Minuten</source>
        <translation>both dive times together would be longer than 259 minutes</translation>
    </message>
    <message>
        <source>der Luftverbrauch beider Tauchgänge zusammen wäre größer als 255 bar</source>
        <translation>the air used by both dives together would be more than 255 bar</translation>
    </message>
    <message>
        <source>das zusammengefügte Profil passt nicht mehr in den Profilspeicher</source>
        <translation>the merged profile no longer fits into the profile memory</translation>
    </message>
    <message>
        <source>unbekannter Grund</source>
        <translation>unknown reason</translation>
    </message>
    <message>
        <source>, die %1. von %2 Angaben</source>
        <translation>, number %1 of %2</translation>
    </message>
    <message>
        <source>Tauchgang %1 wird nicht an den vorigen angefügt (--merge %1%2): %3.</source>
        <translation>Dive %1 is not merged with the one before it (--merge %1%2): %3.</translation>
    </message>
    <message>
        <source>--transfer-time erwartet &quot;JJJJ-MM-TT HH:MM:SS&quot;, nicht &quot;%1&quot;</source>
        <translation>--transfer-time expects &quot;YYYY-MM-DD HH:MM:SS&quot;, not &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--transfer-time &quot;%1&quot; ist kein gültiger Zeitpunkt</source>
        <translation>--transfer-time &quot;%1&quot; is no valid point in time</translation>
    </message>
    <message>
        <source>%1 erwartet eine Tauchgangsnummer, nicht &quot;%2&quot;</source>
        <translation>%1 expects a dive number, not &quot;%2&quot;</translation>
    </message>
    <message>
        <source>--dump-index erwartet die Nummer eines Speicherabbilds (1, 2, …), nicht &quot;%1&quot;</source>
        <translation>--dump-index expects the number of a memory image (1, 2, …), not &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--device erwartet die sechsstellige Seriennummer, z. B. 034721, nicht &quot;%1&quot;</source>
        <translation>--device expects the six-digit serial number, e.g. 034721, not &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--decimal-separator erwartet genau ein Zeichen, keine Ziffer, keinen Zeilenumbruch und kein Steuerzeichen</source>
        <translation>--decimal-separator expects exactly one character, no digit, no line break and no control character</translation>
    </message>
    <message>
        <source>Unbekannter Befehl &quot;%1&quot;</source>
        <translation>Unknown command &quot;%1&quot;</translation>
    </message>
    <message>
        <source>%1 erwartet einen Wert</source>
        <translation>%1 expects a value</translation>
    </message>
    <message>
        <source>%1 erwartet einen Dateinamen</source>
        <translation>%1 expects a file name</translation>
    </message>
    <message>
        <source>%1 ist mehrfach angegeben</source>
        <translation>%1 is given more than once</translation>
    </message>
    <message>
        <source>profile schreibt kein Logbuch: --log gehört zu convert</source>
        <translation>profile writes no logbook: --log belongs to convert</translation>
    </message>
    <message>
        <source>--dive N fehlt</source>
        <translation>--dive N is missing</translation>
    </message>
    <message>
        <source>Genau eine Ausgabe erwartet: --csv, --png DATEI oder --svg DATEI</source>
        <translation>Exactly one output expected: --csv, --png FILE or --svg FILE</translation>
    </message>
    <message>
        <source>%1 und %2 nennen dieselbe Datei</source>
        <translation>%1 and %2 name the same file</translation>
    </message>
    <message>
        <source>Genau eine Datei IMAGE erwartet</source>
        <translation>Exactly one file IMAGE expected</translation>
    </message>
    <message>
        <source>Unerwartetes Argument &quot;%1&quot;</source>
        <translation>Unexpected argument &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--dump-index gilt nur für eine UDDF-Datei</source>
        <translation>--dump-index is only for a UDDF file</translation>
    </message>
    <message>
        <source>--log OUT.log oder --uddf OUT.uddf fehlt</source>
        <translation>--log OUT.log or --uddf OUT.uddf is missing</translation>
    </message>
    <message>
        <source>info schreibt keine Datei: --log gehört zu convert</source>
        <translation>info writes no file: --log belongs to convert</translation>
    </message>
    <message>
        <source>--port P fehlt</source>
        <translation>--port P is missing</translation>
    </message>
    <message>
        <source>Kein Befehl angegeben</source>
        <translation>No command given</translation>
    </message>
    <message>
        <source>Unbekannte Option &quot;%1&quot;</source>
        <translation>Unknown option &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Aufruf:
  yaro-cli convert IMAGE [--log OUT.log] [--uddf OUT.uddf]
                   [--transfer-time &quot;JJJJ-MM-TT HH:MM:SS&quot;] [--decimal-separator C]
                   [--merge N]... [--dump-index N]
  yaro-cli info IMAGE [--transfer-time &quot;JJJJ-MM-TT HH:MM:SS&quot;] [--decimal-separator C]
                   [--dump-index N]
  yaro-cli download --port P [--log OUT.log] [--uddf OUT.uddf] [--dump IMAGE]
                   [--decimal-separator C] [--no-archive] [--only-new]
  yaro-cli history [--device SERIAL] [--log OUT.log] [--uddf OUT.uddf]
                   [--decimal-separator C]
  yaro-cli profile IMAGE --dive N [--transfer-time &quot;JJJJ-MM-TT HH:MM:SS&quot;] [--merge N]...
                   [--decimal-separator C] [--dump-index N]
                   (--csv | --png DATEI | --svg DATEI)
  yaro-cli ports
  yaro-cli --help
  yaro-cli --version
--language de|en, an beliebiger Stelle, wählt die Sprache.

IMAGE ist das Speicherabbild des Tauchcomputers (2051 Bytes, wie gespeichert), ein Abbild
aus dem Archiv (die Übertragungszeit steht daneben) oder eine UDDF-Datei mit Abbild
(--dump-index N wählt das N-te, wenn sie mehrere enthält).
convert und download schreiben das Logbuch (--log), eine UDDF-Datei (--uddf) oder beide.
P ist ein Gerätepfad oder COMn. --merge N fügt Tauchgang N an den vorigen an.
download legt jede Übertragung im Archiv ab (~/.local/share/yaro/archive), außer mit
--no-archive. Mit --only-new schreibt download nur die Tauchgänge, die noch keine
archivierte Übertragung in eine Datei geschrieben hat.
history zeigt jeden Tauchgang aller archivierten Übertragungen einmal, den ältesten
zuerst (SERIAL: die Seriennummer ohne Leerzeichen, z. B. 034721), und schreibt sie mit
--log oder --uddf in eine Datei.
ports zeigt COM1 bis COM4: Gerät, Beschreibung und ob es angeschlossen ist.
profile gibt das Tiefenprofil von Tauchgang N der Liste (nach den --merge) aus: als
CSV (time_s,depth_m) oder als Bild, 800 × 500, in eine neue PNG- oder SVG-Datei.
</source>
        <translation>Usage:
  yaro-cli convert IMAGE [--log OUT.log] [--uddf OUT.uddf]
                   [--transfer-time &quot;YYYY-MM-DD HH:MM:SS&quot;] [--decimal-separator C]
                   [--merge N]... [--dump-index N]
  yaro-cli info IMAGE [--transfer-time &quot;YYYY-MM-DD HH:MM:SS&quot;] [--decimal-separator C]
                   [--dump-index N]
  yaro-cli download --port P [--log OUT.log] [--uddf OUT.uddf] [--dump IMAGE]
                   [--decimal-separator C] [--no-archive] [--only-new]
  yaro-cli history [--device SERIAL] [--log OUT.log] [--uddf OUT.uddf]
                   [--decimal-separator C]
  yaro-cli profile IMAGE --dive N [--transfer-time &quot;YYYY-MM-DD HH:MM:SS&quot;] [--merge N]...
                   [--decimal-separator C] [--dump-index N]
                   (--csv | --png FILE | --svg FILE)
  yaro-cli ports
  yaro-cli --help
  yaro-cli --version
--language de|en, anywhere, chooses the language.

IMAGE is the dive computer&apos;s memory image (2051 bytes, as saved), an image from the
archive (the transfer time is beside it) or a UDDF file with an image (--dump-index N
chooses the Nth when it holds several).
convert and download write the logbook (--log), a UDDF file (--uddf) or both.
P is a device path or COMn. --merge N merges dive N with the one before it.
download keeps every transfer in the archive (~/.local/share/yaro/archive), unless
--no-archive is given. With --only-new download writes only the dives that no archived
transfer has written into a file yet.
history shows every dive of all archived transfers once, the oldest first (SERIAL:
the serial number without spaces, e.g. 034721), and writes them into a file with
--log or --uddf.
ports shows COM1 to COM4: device, description and whether it is connected.
profile prints the depth profile of dive N of the list (after the --merge): as CSV
(time_s,depth_m) or as a picture, 800 × 500, into a new PNG or SVG file.
</translation>
    </message>
    <message>
        <source>Der Ordner %1 ist nicht vorhanden</source>
        <translation>The folder %1 does not exist</translation>
    </message>
    <message>
        <source>Der Ordner %1 ist nicht zu erreichen (%2)</source>
        <translation>The folder %1 cannot be reached (%2)</translation>
    </message>
    <message>
        <source>%1 ist kein Ordner</source>
        <translation>%1 is no folder</translation>
    </message>
    <message>
        <source>In den Ordner %1 darf nicht geschrieben werden (%2)</source>
        <translation>The folder %1 may not be written to (%2)</translation>
    </message>
    <message>
        <source>Die Datei %1 kann nicht angelegt werden: %2.</source>
        <translation>The file %1 cannot be created: %2.</translation>
    </message>
    <message>
        <source>Der Ordner von yaro-cli ist nicht zu finden: %1.</source>
        <translation>The folder of yaro-cli cannot be found: %1.</translation>
    </message>
    <message>
        <source>Das Modul für Bilder (%1) kann nicht geladen werden: %2.</source>
        <translation>The module for pictures (%1) cannot be loaded: %2.</translation>
    </message>
    <message>
        <source>vorhanden</source>
        <translation>present</translation>
    </message>
    <message>
        <source>nicht vorhanden</source>
        <translation>absent</translation>
    </message>
    <message>
        <source>(Verknüpfung %1)</source>
        <translation>(link %1)</translation>
    </message>
    <message>
        <source>Schreibfehler</source>
        <translation>write error</translation>
    </message>
    <message>
        <source>Die Ausgabe kann nicht geschrieben werden: %1.</source>
        <translation>The output cannot be written: %1.</translation>
    </message>
    <message>
        <source>Das Speicherabbild %1 wurde geschrieben.</source>
        <translation>The memory image %1 has been written.</translation>
    </message>
    <message>
        <source>Das Logbuch %1 wurde geschrieben.</source>
        <translation>The logbook %1 has been written.</translation>
    </message>
    <message>
        <source>Die UDDF-Datei %1 wurde geschrieben.</source>
        <translation>The UDDF file %1 has been written.</translation>
    </message>
    <message>
        <source>Die Datei %1 wird nicht ersetzt.</source>
        <translation>The file %1 is not replaced.</translation>
    </message>
    <message>
        <source>Es wurde kein Logbuch geschrieben.</source>
        <translation>No logbook has been written.</translation>
    </message>
    <message>
        <source>Tauchgang %1 gibt es nicht: die Liste ist leer.</source>
        <translation>There is no dive %1: the list is empty.</translation>
    </message>
    <message>
        <source>Tauchgang %1 gibt es nicht: die Liste hat nur die Tauchgänge 1 bis %2.</source>
        <translation>There is no dive %1: the list has only the dives 1 to %2.</translation>
    </message>
    <message>
        <source>Für Tauchgang %1 ist kein Profil gespeichert.</source>
        <translation>No profile is stored for dive %1.</translation>
    </message>
    <message>
        <source>Das Bild kann nicht gezeichnet werden: Der Arbeitsspeicher reicht nicht.</source>
        <translation>The picture cannot be drawn: there is not enough memory.</translation>
    </message>
    <message>
        <source>Das Bild kann nicht gezeichnet werden: Qt lässt sich nicht starten.</source>
        <translation>The picture cannot be drawn: Qt cannot start.</translation>
    </message>
    <message>
        <source>Tauchgang %1 hat keine Profilpunkte.</source>
        <translation>Dive %1 has no profile points.</translation>
    </message>
</context>
</TS>
