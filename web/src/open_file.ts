// A file the diver opened in the page, made a transfer as convert makes one: a YARO UDDF file by
// its memory dump, any other file as a memory image, whose transfer time the diver gives.
import { isFailure, now } from "./core";
import type { DateTime, Failure, Transfer, TransferOptions, YaroCore } from "./core";
import { askTransferTime, askWhichDump } from "./questions";
import { marked } from "./texts";
import { uddfDumps } from "./uddf_dumps";

// Null when the diver cancelled a question.
export async function transferOfFile(yaro: YaroCore, file: File, options: TransferOptions): Promise<Transfer | Failure | null> {
  let bytes: Uint8Array;
  try {
    bytes = new Uint8Array(await file.arrayBuffer());
  } catch (error) {
    return { error: marked("Die Datei %1 kann nicht gelesen werden: %2", file.name, error instanceof Error ? error.message : String(error)) };
  }
  return isUddf(file.name, bytes) ? transferOfUddf(yaro, file.name, bytes, options) : transferOfImage(yaro, file.name, bytes, options);
}

// By its name, or by a text that begins with a tag (after a byte order mark and blanks).
function isUddf(name: string, bytes: Uint8Array): boolean {
  if (name.toLowerCase().endsWith(".uddf")) return true;
  const leading = new Set([0x20, 0x09, 0x0a, 0x0d, 0xef, 0xbb, 0xbf]);
  return bytes.find((byte) => !leading.has(byte)) === 0x3c;
}

async function transferOfUddf(yaro: YaroCore, name: string, bytes: Uint8Array, options: TransferOptions): Promise<Transfer | Failure | null> {
  const dumps = uddfDumps(new TextDecoder().decode(bytes), name);
  if (!Array.isArray(dumps)) return dumps;
  const index = dumps.length === 1 ? 0 : await askWhichDump(dumps.map((dump) => dump.dateTime));
  if (index === null) return null;
  return yaro.transferOfDump(dumps[index].dcdump, dumps[index].dateTime, name, null, options);
}

// An image without its record: the diver says when it came, an archive name proposes it. A file
// that is no image at all is refused first, as convert refuses it, without a question.
async function transferOfImage(yaro: YaroCore, name: string, bytes: Uint8Array, options: TransferOptions): Promise<Transfer | Failure | null> {
  const named: DateTime | null = yaro.transferTimeOfName(name);
  const proposed = named ?? now();
  const trial = yaro.transferOfImageFile(bytes, name, proposed, options);
  if (isFailure(trial)) return trial;
  trial.delete();
  const time = await askTransferTime(name, proposed, named !== null);
  if (time === null) return null;
  return yaro.transferOfImageFile(bytes, name, time, options);
}
