// The page's module as the page uses it, loaded by node from build/web-core: its objects, the
// reception fed in chunks, the failures given as { error } rather than thrown, the merges, and
// the files of a reception, an image file and a UDDF file's dump alike.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { pathToFileURL } from 'node:url';

const [moduleFolder, samplePath] = process.argv.slice(2);
const { default: createYaroCore } = await import(
  pathToFileURL(join(moduleFolder, 'yaro_core.mjs')).href);
const core = await createYaroCore({ wasmBinary: readFileSync(join(moduleFolder, 'yaro_core.wasm')) });

const sample = new Uint8Array(readFileSync(samplePath));
const time = { year: 2026, month: 12, day: 22, hour: 10, minute: 15, second: 0 };
const both = { uddf: true, onlyNew: false };

const reversed = (byte) => {
  let r = 0;
  for (let bit = 0; bit < 8; ++bit) r = (r << 1) | ((byte >> bit) & 1);
  return r;
};

// The line as the computer sends it: noise, then the image bit-reversed, then bytes behind it.
function lineBytes() {
  return new Uint8Array([0x00, 0x13, 0xff, ...Array.from(sample, reversed), 0x42, 0x42]);
}

function received() {
  const reception = new core.Reception();
  const line = lineBytes();
  let steps = 0;
  let synchronised = 0;
  for (let at = 0, size = 1; at < line.length && !reception.complete(); size = (size * 7) % 301 + 1) {
    const news = reception.feed(line.subarray(at, at + size));
    steps += news.steps;
    synchronised += news.synchronised ? 1 : 0;
    at += news.taken;
  }
  return { reception, steps, synchronised };
}

// Runs a transfer to its end and frees it.
function finished(transfer, merges = []) {
  assert.equal(transfer.error, undefined, JSON.stringify(transfer.error));
  try {
    assert.deepEqual(transfer.start(), { outcome: null });
    for (const line of merges) assert.equal(transfer.merge(line), true);
    return { lines: transfer.lines(','), outcome: transfer.finish(true) };
  } finally {
    transfer.delete();
  }
}

const dcdumpOf = (uddf) => new TextDecoder().decode(uddf).match(/<dcdump>([^<]*)<\/dcdump>/)[1];

test('the reception stores the 2051 bytes from the first sync byte on', () => {
  const { reception, steps, synchronised } = received();
  assert.equal(reception.complete(), true);
  assert.equal(reception.storedBytes(), 2051);
  assert.equal(reception.missing(), 0);
  assert.equal(steps, 2051);
  assert.equal(synchronised, 1);
  reception.delete();
});

test('a reception and the same image from a file give the same list and files', () => {
  const { reception } = received();
  const fromLine = finished(core.transferOfReception(reception, time, both));
  reception.delete();
  const fromFile = finished(core.transferOfImageFile(sample, 'trip.img', time, both));
  assert.equal(fromLine.lines.length, 9);
  assert.equal(fromLine.lines.at(-1), core.separatorLine());
  assert.deepEqual(fromFile.lines, fromLine.lines);
  assert.equal(fromLine.outcome.end, 'Written');
  assert.equal(fromLine.outcome.message, null);
  assert.deepEqual(fromLine.outcome.files.map((f) => f.name),
    ['2026-12-22_10-15-00.log', '2026-12-22_10-15-00.uddf']);
  assert.ok(fromLine.outcome.files[0].bytes instanceof Uint8Array);
  assert.deepEqual(fromFile.outcome.files, fromLine.outcome.files);
});

test("a UDDF file's dump gives the files its image gives", () => {
  const first = finished(core.transferOfImageFile(sample, 'trip.img', time, both));
  const dcdump = dcdumpOf(first.outcome.files[1].bytes);
  const again = finished(core.transferOfDump(dcdump, '2026-12-22T10:15:00', 'trip.uddf', null, both));
  assert.deepEqual(again.outcome.files, first.outcome.files);
});

test('a merge follows the rule of the desktop and changes the list and the logbook', () => {
  const transfer = core.transferOfImageFile(sample, 'trip.img', time, both);
  transfer.start();
  const offered = transfer.lines(',').map((_, line) => transfer.canMerge(line));
  assert.deepEqual(offered, [true, false, false, false, false, false, false, false, false]);
  assert.equal(transfer.merge(1), false);
  transfer.delete();
  const plain = finished(core.transferOfImageFile(sample, 'trip.img', time, both));
  const merged = finished(core.transferOfImageFile(sample, 'trip.img', time, both), [0]);
  assert.equal(merged.lines.length, 8);
  assert.deepEqual(merged.lines.slice(1), plain.lines.slice(2));
  assert.notDeepEqual(merged.outcome.files[0].bytes, plain.outcome.files[0].bytes);
});

test('the profile of a line, and none for the separator', () => {
  const transfer = core.transferOfImageFile(sample, 'trip.img', time, both);
  transfer.start();
  const profile = transfer.profile(0, ',');
  assert.ok(profile.points.length > 1);
  assert.deepEqual(profile.points[0], { seconds: 0, depth: 0 });
  assert.equal(profile.maxDepth, 8.4);
  assert.match(profile.caption.template, /%1/);
  assert.equal(transfer.profile(7, ',').points.length, 0);
  assert.deepEqual(transfer.profile(7, ','), { ...transfer.profile(7, ','),
    description: core.texts().noProfile });
  assert.equal(transfer.profile(8, ','), null);
  transfer.delete();
});

test('only the new dives: counted, and with an empty archive all are', () => {
  assert.equal(core.loadArchive([]), true);
  const transfer = core.transferOfImageFile(sample, 'trip.img', time, { uddf: false, onlyNew: true });
  transfer.start();
  assert.equal(transfer.newDiveCount(), 8);
  transfer.merge(0);
  assert.equal(transfer.newDiveCount(), 7);
  const outcome = transfer.finish(true);
  assert.equal(outcome.newDiveCount, 7);
  assert.equal(outcome.files.length, 1);
  transfer.delete();
});

test('a failed check ends before the list with the message of the desktop', () => {
  const damaged = sample.slice();
  damaged[100] ^= 1;
  const fromFile = core.transferOfImageFile(damaged, 'trip.img', time, both);
  const { outcome } = fromFile.start();
  fromFile.delete();
  assert.equal(outcome.end, 'ImageInvalid');
  assert.deepEqual(outcome.files, []);
  assert.deepEqual(outcome.message, { ...core.texts().invalidImageFile,
    args: [{ template: null, value: 'trip.img', args: [] }] });

  const reception = new core.Reception();
  reception.feed(new Uint8Array(Array.from(damaged, reversed)));
  const fromLine = core.transferOfReception(reception, time, both);
  assert.deepEqual(fromLine.start().outcome.message, core.texts().invalidImage);
  fromLine.delete();
  reception.delete();
});

test('what cannot be done is an { error } with its core text, never an exception', () => {
  const short = core.transferOfImageFile(sample.subarray(0, 2050), 'trip.img', time, both);
  assert.equal(short.error.template, 'Die Datei %1 ist kein Speicherabbild: %2 statt %3 Bytes');
  assert.deepEqual(short.error.args.map((a) => a.value), ['trip.img', '2050', '2051']);
  const noMoment = core.transferOfImageFile(sample, 'trip.img', { ...time, day: 31, month: 2 }, both);
  assert.equal(typeof noMoment.error.value, 'string');
  const noDump = core.transferOfDump('@@@@', null, 'trip.uddf', time, both);
  assert.equal(noDump.error.template, 'Das Speicherabbild der UDDF-Datei ist kein gültiges Base64.');
  const dump = dcdumpOf(finished(core.transferOfImageFile(sample, 'trip.img', time, both))
    .outcome.files[1].bytes);
  const noTime = core.transferOfDump(dump, null, 'trip.uddf', null, both);
  assert.match(noTime.error.template, /kein gültiger Zeitpunkt/);
});

test('the transfer time of an archived download by its name', () => {
  assert.deepEqual(core.transferTimeOfName('2026-12-22_10-15-00_2.bin'), time);
  assert.equal(core.transferTimeOfName('2026-12-22_10-15-00.txt'), null);
  assert.equal(core.transferTimeOfName('trip.bin'), null);
});

test("the core's texts and numbers", () => {
  const texts = core.texts();
  assert.equal(texts.startTransfer.template, 'Datenübertragung am Aladin starten!');
  assert.deepEqual(texts.receiving.args, []);
  assert.equal(core.progressMaximum(), 2048);
  assert.equal(core.separatorLine(), '-'.repeat(45));
});

test("the warm-up's transfer comes started to a list of its dives, and leaves the archive alone", () => {
  core.archiveChanges();
  const before = core.archiveFiles();
  const transfer = core.warmUpTransfer();
  // The diver's archive neither holds nor mirrors anything of it.
  assert.deepEqual(core.archiveFiles(), before);
  assert.deepEqual(core.archiveChanges(), { written: [], removed: [] });
  const lines = transfer.lines(',');
  assert.equal(lines.length, 4); // three dives and the separator
  assert.equal(lines.at(-1), core.separatorLine());
  assert.match(lines[0], /25,0/);
  assert.equal(transfer.profile(0, ',').points.length, 0);
  transfer.delete();
});
