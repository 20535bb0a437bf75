// The page's WebAssembly module (build/web-core/yaro_core.mjs and yaro_core.wasm, built by the
// preset web-core from src/web_binding): the core's texts, the reception and the transfer.
// No C++ exception reaches the page: a call that can fail gives a Failure instead of its result.
// Objects made by the module (Reception, Transfer) are freed by hand with delete().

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
export type TransferOptions = { uddf: boolean; onlyNew: boolean };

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
  // A time that names no real moment (a 30 February) is a Failure.
  transferOfReception(reception: Reception, time: DateTime, options: TransferOptions): Transfer | Failure;
  // An image file as --dump writes it, or an archived .bin: its bytes and its name (which the
  // refusal of a wrong size and a failed check name).
  transferOfImageFile(bytes: Uint8Array, fileName: string, time: DateTime,
                      options: TransferOptions): Transfer | Failure;
  // A UDDF file's memory dump: the dcdump text and the datetime text of its divecomputerdump
  // ("2026-12-22T10:15:00"), which is the transfer time unless time is given; fileName is the
  // UDDF file's, for the message of a failed check.
  transferOfDump(dcdump: string, dateTime: string | null, fileName: string, time: DateTime | null,
                 options: TransferOptions): Transfer | Failure;
  // The transfer time an archive's download name tells ("2026-12-22_10-15-00.bin"), or null.
  transferTimeOfName(fileName: string): DateTime | null;
  // A transfer of an image of the core's own making, received as the port's chunks come, with no
  // archive: for the page to take once through the list out of sight, so that the browser has
  // compiled that way before the diver's first list.
  warmUpTransfer(): Transfer | Failure;
}

export default function createYaroCore(moduleOverrides?: {
  locateFile?: (path: string, prefix: string) => string;
  wasmBinary?: ArrayBuffer | Uint8Array;
  [key: string]: unknown;
}): Promise<YaroCore>;
