// Temporary: the binding's interface as agreed, until its own declaration arrives.
export type CoreText = { template: string | null; value: string; args: CoreText[] };
export type DateTime = { year: number; month: number; day: number; hour: number; minute: number; second: number };
export type Failure = { error: CoreText };
export type TransferOptions = { uddf: boolean; onlyNew: boolean };
export type ReceptionNews = { taken: number; steps: number; synchronised: boolean; complete: boolean };
export interface Reception {
  feed(bytes: Uint8Array): ReceptionNews;
  storedBytes(): number;
  missing(): number;
  complete(): boolean;
  delete(): void;
}
export type OutcomeEnd = "Written" | "Listed" | "ImageInvalid" | "FileExists" | "FileNotCreated" | "FileNotWritten"
  | "UddfNotWritten" | "ListCancelled" | "MergeRefused" | "NoNewDives";
export type Outcome = {
  end: OutcomeEnd;
  message: CoreText | null;
  path: string;
  reason: CoreText;
  newDiveCount: number | null;
  files: { name: string; bytes: Uint8Array }[];
};
export type ProfilePoint = { seconds: number; depth: number };
export type Profile = { points: ProfilePoint[]; maxDepth: number; caption: CoreText; description: CoreText };
export interface Transfer {
  start(): { outcome: Outcome | null } | Failure;
  computerInfo(): Record<string, CoreText>;
  lines(decimalSeparator: string): string[] | Failure;
  canMerge(lineIndex: number): boolean;
  merge(lineIndex: number): boolean;
  newDiveCount(): number | null;
  profile(lineIndex: number): Profile | null;
  finish(accepted: boolean): Outcome | Failure;
  delete(): void;
}
export interface YaroCore {
  texts(): Record<string, CoreText>;
  separatorLine(): string;
  progressMaximum(): number;
  Reception: { new (): Reception };
  transferOfReception(r: Reception, time: DateTime, options: TransferOptions): Transfer | Failure;
  transferOfImageFile(bytes: Uint8Array, fileName: string, time: DateTime, options: TransferOptions): Transfer | Failure;
  transferOfDump(dcdump: string, dateTime: string | null, time: DateTime | null, options: TransferOptions): Transfer | Failure;
  transferTimeOfName(fileName: string): DateTime | null;
}
declare function createYaroCore(moduleOverrides?: { locateFile?: (path: string, prefix: string) => string }): Promise<YaroCore>;
export default createYaroCore;
