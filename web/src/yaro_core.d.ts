// The page's WebAssembly module (build/web-core/yaro_core.mjs and yaro_core.wasm, built by the
// preset web-core from src/web_binding): the core's texts, the reception, the transfer, the
// archive of downloads and the whole logbook.
// No C++ exception reaches the page: a call that can fail gives a Failure instead of its result.
// Objects made by the module (Reception, Transfer, History) are freed by hand with delete().
//
// The archive lies in the module's file system in memory, in the desktop's layout
// (docs/archive-format.md) below /yaro/archive. The page keeps it in the browser's storage:
// at the start it hands the module every file it keeps (loadArchive), and after every call that
// may write the archive (a transfer's start() and finish(), history(), importArchive(),
// archivedDownloads()) it asks archiveChanges() and copies what it gives back. Paths are relative
// to the archive folder, "034721/2026-12-22_10-15-00.bin", with "/" between folders.

// A core text as the core gives it: a German template with %1..%9 and its arguments, or a plain
// value (template null), shown as it is in every language.
export type CoreText = { template: string | null; value: string; args: CoreText[] };
export type DateTime = {
  year: number;
  month: number;
  day: number;
  hour: number;
  minute: number;
  second: number;
};
export type Failure = { error: CoreText };
export type TransferOptions = {
  uddf: boolean;
  onlyNew: boolean;
  // "Übertragungen archivieren": a received image is kept before the list (true when left out).
  keepDownloads?: boolean;
};

// A file of the archive: its path below the archive folder, its bytes and its modification time
// in milliseconds since 1970 (File.lastModified; failed/ keeps the images written last by it).
export type ArchiveFile = { path: string; bytes: Uint8Array; modified: number };
// Given to the module, modified may be left out (the time of the call).
export type ArchiveFileIn = { path: string; bytes: Uint8Array; modified?: number };

// What the archive's files became since the last archiveChanges() or loadArchive().
export type ArchiveChanges = { written: ArchiveFile[]; removed: string[] };

export type ArchiveImport = {
  taken: string[]; // the images taken in, where the archive keeps them now
  alreadyThere: number; // downloads the archive held already (the same name's second and bytes)
  // The files left out, one sentence each as the Tauchbuch names them, and the downloads that
  // could not be written.
  leftOut: CoreText[];
};

// An archived download before it is opened again: its transfer time (the record's, or the file
// name's), how many merges its record remembers (ask "Die damals gemachten Zusammenfassungen
// wieder anwenden?" when there are any), and why its record could not be read (tell it, then
// "Die Übertragungszeit wird dem Dateinamen entnommen.").
export type ArchivedDownload = { time: DateTime; mergeCount: number; recordProblem: CoreText | null };

export type TransferEnd =
  | "Written"
  | "Listed"
  | "ImageInvalid"
  | "FileExists"
  | "FileNotCreated"
  | "FileNotWritten"
  | "UddfNotWritten"
  | "ListCancelled"
  | "MergeRefused"
  | "NoNewDives";

export type Outcome = {
  end: TransferEnd;
  // What the desktop tells for this end, null where it tells nothing (Written, ListCancelled).
  // ImageInvalid: "Fehler bei der Datenübertragung!" for a reception, the file's message
  // (invalidImageFile with its name) for an opened file. NoNewDives: noNewDives.
  message: CoreText | null;
  path: string; // the file a FileExists/FileNotCreated/FileNotWritten/UddfNotWritten is about
  reason: CoreText; // why, for those ends; empty otherwise
  newDiveCount: number | null; // with only-new chosen
  files: { name: string; bytes: Uint8Array }[]; // in the order written, the .log first
};

export type ReceptionNews = {
  taken: number; // bytes of the chunk used; those behind the 2051st are left over
  steps: number; // bytes stored by this chunk, one step of the progress bar each
  synchronised: boolean; // the first 0x55 came in this chunk: show the receiving text
  complete: boolean; // the 2051st byte came
};

export interface Reception {
  feed(bytes: Uint8Array): ReceptionNews;
  storedBytes(): number;
  missing(): number;
  complete(): boolean;
  delete(): void;
}

// The computer info panel's values, each a plain value but the model (an unknown model code is
// named by a template with its number).
export type ComputerInfo = {
  model: CoreText; // "Aladin Air X Nitrox"
  diveCount: CoreText; // "Tauchgänge:"
  totalDives: CoreText; // "Gesamt TG:"
  profiles: CoreText; // "Profile:"
  battery: CoreText; // "Batterie:"
  serialNumber: CoreText; // "Aladin Serial #"
  systemDate: CoreText; // "System Datum:"
  computerDate: CoreText; // "Aladin Datum:"
};

export type Profile = {
  caption: CoreText; // the profile window's title, "Profil – Tauchgang 8, 21.12.2026 03:05"
  points: { seconds: number; depth: number }[]; // depth in metres; empty without samples
  maxDepth: number; // the list's maximum depth in metres, the dashed line
  // The axes as the desktop draws them (all 0 without points).
  scale: { timeMinutes: number; timeStepMinutes: number; depthMetres: number; depthStepMetres: number };
  // The profile in words for a screen reader; without points the text shown instead
  // (noProfile or noSamples).
  description: CoreText;
};

export interface Transfer {
  // The first half, up to the list: an outcome when the transfer ends before it (ImageInvalid).
  start(): { outcome: Outcome | null } | Failure;
  computerInfo(): ComputerInfo | Failure;
  // One line per dive, newest first, then the separator line; decimalSeparator "," or ".".
  lines(decimalSeparator: string): string[] | Failure;
  // lineIndex counts the lines as lines() gives them, 0 the newest dive.
  canMerge(lineIndex: number): boolean; // the desktop's rule for enabling the merge action
  merge(lineIndex: number): boolean | Failure; // true when merged; lines() then changes
  newDiveCount(): number | null | Failure; // with only-new chosen, in the list as merged
  profile(lineIndex: number, decimalSeparator: string): Profile | null | Failure; // null: separator
  // The second half, after the diver's answer: the files are in outcome.files.
  finish(accepted: boolean): Outcome | Failure;
  // Every sentence the archive told so far, in order ("Die Übertragung wird nicht archiviert: …",
  // a file of the archive that only-new could not read): the desktop shows them behind the
  // new-dive count while the list is shown and after the end.
  archiveSentences(): CoreText[];
  // Where the received image was kept ("034721/2026-12-22_10-15-00.bin"), or the failed one
  // ("failed/2026-12-22_10-15-00.bin"); "" when it was not.
  archivedImage(): string;
  failedImage(): string;
  delete(): void;
}

// The Tauchbuch: the whole logbook of the archive as it was when history() read it.
export interface History {
  // One line for each dive, oldest first, as `yaro-cli history` prints them below its heading
  // (empty without a dive: the page shows "Im Archiv ist kein Tauchgang.").
  lines(decimalSeparator: string): string[];
  // The files, downloads and merges left out, one sentence each, shown below the list.
  leftOut(): CoreText[];
  // The profile of the dive of a line (0 the oldest), null for a line that is not there.
  profile(lineIndex: number, decimalSeparator: string): Profile | null | Failure;
  // "Als UDDF speichern…": the UDDF file of the whole history, as `yaro-cli history --uddf`
  // writes it; null without a dive.
  uddf(): Uint8Array | null | Failure;
  delete(): void;
}

export interface YaroCore {
  // The core's fixed texts as CoreTexts without arguments: startTransfer, receiving, silence,
  // noPort, portBusy, communication, invalidImage, invalidImageFile, fileExists, fileAccess,
  // diveListHeader, noNewDives, oneNewDive ("%1 neuer Tauchgang"), newDives ("%1 neue
  // Tauchgänge"), profileCaption, noProfile, noSamples, noDive, timeAxisTitle, depthAxisTitle.
  texts(): Record<string, CoreText>;
  separatorLine(): string;
  progressMaximum(): number; // 2048

  Reception: { new (): Reception };

  // The transfer of a complete reception, the files named by the transfer time:
  // "2026-12-22_10-15-00.log" and, with options.uddf, "2026-12-22_10-15-00.uddf".
  // A time that names no real moment (a 30 February) is a Failure. Its image is kept in the
  // archive by start() (failed/ when it fails the check), unless keepDownloads is false; with
  // onlyNew the new dives are those no accepted earlier download holds; finish() records the end.
  transferOfReception(reception: Reception, time: DateTime, options: TransferOptions): Transfer | Failure;
  // An image file as --dump writes it, or an archived .bin: its bytes and its name (which the
  // refusal of a wrong size and a failed check name). Not kept in the archive; with onlyNew its
  // new dives are read from it. The same holds for transferOfDump.
  transferOfImageFile(bytes: Uint8Array, fileName: string, time: DateTime,
                      options: TransferOptions): Transfer | Failure;
  // A UDDF file's memory dump: the dcdump text and the datetime text of its divecomputerdump
  // ("2026-12-22T10:15:00"), which is the transfer time unless time is given; fileName is the
  // UDDF file's, for the message of a failed check.
  transferOfDump(dcdump: string, dateTime: string | null, fileName: string, time: DateTime | null,
                 options: TransferOptions): Transfer | Failure;
  // The transfer time an archive's download name tells ("2026-12-22_10-15-00.bin"), or null.
  transferTimeOfName(fileName: string): DateTime | null;

  // The archive. loadArchive replaces what the module's archive holds by the files the page
  // keeps; a path that leaves the archive folder (absolute, "..") is a Failure, and nothing is
  // written then.
  loadArchive(files: ArchiveFileIn[]): true | Failure;
  // What the calls since the last archiveChanges() or loadArchive() wrote or removed.
  archiveChanges(): ArchiveChanges | Failure;
  // "Archiv sichern…": every file of the archive, for a folder or a .zip in the desktop's
  // layout that `XDG_DATA_HOME=… yaro-cli history` reads from DATA/yaro/archive.
  archiveFiles(): ArchiveFile[] | Failure;
  // "Archiv einlesen…": the files of a folder (or .zip) in the desktop's layout, by their paths
  // below it, and its name, which the sentences name it by ("/yaro/import/NAME/034721/…"). A
  // path that leaves the folder is a Failure, and nothing is taken then.
  importArchive(files: ArchiveFileIn[], folderName: string): ArchiveImport | Failure;
  // Every download of the archive, oldest first, for "Archivierte Übertragung öffnen…".
  archivedDownloads(): string[] | Failure;
  archivedDownload(path: string): ArchivedDownload | Failure;
  // An archived download in the dive list again, as the desktop opens it: at its time, the
  // remembered merges made again with applyMerges, nothing written into the archive; with
  // onlyNew its own record does not count.
  transferOfArchivedDownload(path: string, options: TransferOptions,
                             applyMerges: boolean): Transfer | Failure;
  // "Tauchbuch…": read anew at each call. An archive that cannot be read is a Failure (no
  // empty Tauchbuch).
  history(): History | Failure;
  // A transfer of an image of the core's own making, received as the port's chunks come and
  // started, kept into an archive of its own that is gone again: for the page to take once
  // through the list out of sight, so that the browser has compiled that way before the diver's
  // first list. The diver's archive is not touched.
  warmUpTransfer(): Transfer | Failure;
}

export default function createYaroCore(moduleOverrides?: {
  locateFile?: (path: string, prefix: string) => string;
  wasmBinary?: ArrayBuffer | Uint8Array;
  [key: string]: unknown;
}): Promise<YaroCore>;
