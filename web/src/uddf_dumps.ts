// The memory dumps of a UDDF file that YARO wrote, read as convert reads them: the root must be
// UDDF's uddf element, and each divecomputerdump under divecomputercontrol gives its datetime and
// dcdump texts; the core decodes the dump itself.
import type { CoreText } from "./core";
import { marked } from "./texts";

const kUddfNamespace = "http://www.streit.cc/uddf/3.2/";
// As many as the desktop reads, each value at most so long.
const kMostDumps = 100_000;
const kMostValueBytes = 1024 * 1024;
const kMostShownBytes = 256;

export type UddfDump = { dateTime: string; dcdump: string };

function unreadable(fileName: string, why: CoreText): CoreText {
  return marked("Die Datei %1 ist keine lesbare UDDF-Datei: %2", fileName, why);
}

function childText(dump: Element, name: string, most: number): string | null {
  for (const child of Array.from(dump.children)) {
    if (child.localName === name && child.namespaceURI === kUddfNamespace) {
      const text = child.textContent ?? "";
      if (new TextEncoder().encode(text).length > most) throw new RangeError(String(most));
      return text;
    }
  }
  return null;
}

export function uddfDumps(text: string, fileName: string): UddfDump[] | { error: CoreText } {
  const document = new DOMParser().parseFromString(text, "application/xml");
  const parseError = document.getElementsByTagName("parsererror")[0];
  if (parseError !== undefined) {
    const line = /line (\d+)/i.exec(parseError.textContent ?? "");
    return { error: unreadable(fileName, line ? marked("Fehler in Zeile %1", line[1]) : marked("Fehler in Zeile %1", "1")) };
  }
  const root = document.documentElement;
  if (root.localName !== "uddf") return { error: unreadable(fileName, marked("kein Element uddf")) };
  if (root.namespaceURI !== kUddfNamespace) {
    return { error: unreadable(fileName, marked("das Element uddf steht nicht im Namensraum %1", kUddfNamespace)) };
  }
  const dumps: UddfDump[] = [];
  try {
    for (const control of Array.from(root.getElementsByTagNameNS(kUddfNamespace, "divecomputercontrol"))) {
      for (const dump of Array.from(control.getElementsByTagNameNS(kUddfNamespace, "divecomputerdump"))) {
        if (dumps.length === kMostDumps) {
          return { error: unreadable(fileName, marked("mehr als %1 Speicherabbilder", String(kMostDumps))) };
        }
        dumps.push({ dateTime: childText(dump, "datetime", kMostShownBytes) ?? "", dcdump: childText(dump, "dcdump", kMostValueBytes) ?? "" });
      }
    }
  } catch (error) {
    if (!(error instanceof RangeError)) throw error;
    return { error: unreadable(fileName, marked("ein Wert länger als %1 Bytes", error.message)) };
  }
  if (dumps.length === 0) {
    return { error: marked("Die Datei %1 enthält kein Speicherabbild des Tauchcomputers (divecomputerdump).", fileName) };
  }
  return dumps;
}
