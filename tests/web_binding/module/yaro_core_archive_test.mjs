// The module's archive as the page uses it, loaded by node from build/web-core: downloads kept in
// its memory file system and handed back as changes, the Tauchbuch against yaro-cli history on the
// same files, only-new, the failed images, a reload, "Archiv sichern…" and "Archiv einlesen…", and
// an archived download opened again. yaro-cli and make-sample-archive are the native build's.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync,
  utimesSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, relative } from 'node:path';
import { after, before, test } from 'node:test';
import { pathToFileURL } from 'node:url';

const [moduleFolder, samplePath, yaroCli, makeSampleArchive] = process.argv.slice(2);
const { default: createYaroCore } = await import(
  pathToFileURL(join(moduleFolder, 'yaro_core.mjs')).href);
const wasmBinary = readFileSync(join(moduleFolder, 'yaro_core.wasm'));
const newCore = () => createYaroCore({ wasmBinary });

const sample = new Uint8Array(readFileSync(samplePath));
const plain = { uddf: false, onlyNew: false };
let scratch;
let desktop; // make-sample-archive's archive, as the desktop leaves it: DATA/yaro/archive

before(() => {
  for (const program of [yaroCli, makeSampleArchive]) {
    assert.ok(existsSync(program), `${program} is missing: build the preset test first`);
  }
  scratch = mkdtempSync(join(tmpdir(), 'yaro-module-'));
  desktop = join(scratch, 'desktop');
  const made = spawnSync(makeSampleArchive, [join(desktop, 'yaro/archive')]);
  assert.equal(made.status, 0, String(made.stderr));
});
after(() => rmSync(scratch, { recursive: true, force: true }));

// Every file below a folder as the page reads a picked folder: relative paths, bytes, times.
function filesBelow(folder) {
  const files = [];
  const walk = (at) => {
    for (const entry of readdirSync(at, { withFileTypes: true })) {
      const path = join(at, entry.name);
      if (entry.isDirectory()) walk(path);
      else files.push({ path: relative(folder, path), bytes: new Uint8Array(readFileSync(path)),
        modified: statSync(path).mtimeMs });
    }
  };
  walk(folder);
  return files.sort((a, b) => (a.path < b.path ? -1 : 1));
}

function writeBelow(folder, files) {
  for (const file of files) {
    const path = join(folder, file.path);
    mkdirSync(dirname(path), { recursive: true });
    writeFileSync(path, file.bytes);
    utimesSync(path, file.modified / 1000, file.modified / 1000);
  }
}

// yaro-cli history of DATA/yaro/archive, in German: its lines below the heading, its sentences on
// stderr and the UDDF file it writes.
function cliHistory(dataHome) {
  const uddf = join(scratch, `history-${Math.random()}.uddf`);
  const env = { ...process.env, XDG_DATA_HOME: dataHome, LANG: 'C.UTF-8' };
  for (const name of ['LANGUAGE', 'LC_ALL', 'LC_MESSAGES']) delete env[name];
  const run = spawnSync(yaroCli, ['history', '--decimal-separator', ',', '--uddf', uddf],
    { env, encoding: 'utf8' });
  assert.equal(run.status, 0, run.stderr);
  const out = run.stdout.split('\n').slice(1, -2);
  const result = { lines: out, leftOut: run.stderr.split('\n').filter((l) => l !== ''),
    uddf: existsSync(uddf) ? new Uint8Array(readFileSync(uddf)) : null };
  rmSync(uddf, { force: true });
  return result;
}

// A core text in German, as the programs fill it in.
function german(text) {
  if (text.template === null) return text.value;
  const args = text.args.map(german);
  return text.template.replace(/%([1-9])/g, (all, n) => args[n - 1] ?? all);
}

const reversed = (byte) => {
  let r = 0;
  for (let bit = 0; bit < 8; ++bit) r = (r << 1) | ((byte >> bit) & 1);
  return r;
};

function received(core, image) {
  const reception = new core.Reception();
  reception.feed(new Uint8Array([0x13, ...Array.from(image, reversed)]));
  assert.equal(reception.complete(), true);
  return reception;
}

// A download received and accepted at the time its archive name tells, the merges made first.
function download(core, image, name, options = plain, merges = []) {
  const reception = received(core, image);
  const transfer = core.transferOfReception(reception, core.transferTimeOfName(name), options);
  reception.delete();
  assert.equal(transfer.error, undefined, JSON.stringify(transfer.error));
  try {
    const { outcome } = transfer.start();
    if (outcome) return { outcome, failedImage: transfer.failedImage() };
    for (const line of merges) assert.equal(transfer.merge(line), true);
    const lines = transfer.lines(',');
    const newDives = transfer.newDiveCount();
    return { lines, newDives, outcome: transfer.finish(true), archivedImage: transfer.archivedImage(),
      told: transfer.archiveSentences() };
  } finally {
    transfer.delete();
  }
}

function historyOf(core) {
  const history = core.history();
  assert.equal(history.error, undefined, JSON.stringify(history.error));
  try {
    return { lines: history.lines(','), leftOut: history.leftOut().map(german),
      uddf: history.uddf(), profile: history.profile(0, ',') };
  } finally {
    history.delete();
  }
}

const desktopImage = (path) => new Uint8Array(readFileSync(join(desktop, 'yaro/archive', path)));

// The page's storage: what the module handed back, applied as the page applies it.
function mirrored(storage, changes) {
  for (const file of changes.written) storage.set(file.path, file);
  for (const path of changes.removed) storage.delete(path);
  return storage;
}

test('two downloads of different images: the Tauchbuch is yaro-cli history of the same files', async () => {
  const core = await newCore();
  assert.equal(core.loadArchive([]), true);
  const first = download(core, desktopImage('034721/2024-01-02_08-00-00.bin'), '2024-01-02_08-00-00.bin');
  const second = download(core, desktopImage('010005/2025-05-03_12-00-00.bin'), '2025-05-03_12-00-00.bin');
  assert.equal(first.outcome.end, 'Written');
  assert.equal(first.archivedImage, '034721/2024-01-02_08-00-00.bin');
  assert.equal(second.archivedImage, '010005/2025-05-03_12-00-00.bin');
  const changes = core.archiveChanges();
  assert.deepEqual(changes.written.map((f) => f.path), ['010005/2025-05-03_12-00-00.bin',
    '010005/2025-05-03_12-00-00.txt', '034721/2024-01-02_08-00-00.bin', '034721/2024-01-02_08-00-00.txt']);
  assert.deepEqual(changes.removed, []);
  assert.deepEqual(core.archiveChanges(), { written: [], removed: [] });
  // What the page mirrored is the archive, with no temporary file left.
  assert.deepEqual(core.archiveFiles(), changes.written);

  // "Archiv sichern…" into a folder that yaro-cli reads as its archive.
  const exported = join(scratch, 'exported');
  writeBelow(join(exported, 'yaro/archive'), core.archiveFiles());
  const cli = cliHistory(exported);
  const page = historyOf(core);
  assert.ok(cli.lines.length > 0);
  assert.deepEqual(page.lines, cli.lines);
  assert.deepEqual(page.uddf, cli.uddf);
  assert.ok(page.profile.caption.template.includes('%1'));
});

test('only-new writes only the dives no earlier download wrote, and nothing when none is new', async () => {
  const core = await newCore();
  core.loadArchive([]);
  download(core, desktopImage('034721/2024-01-02_08-00-00.bin'), '2024-01-02_08-00-00.bin');
  const onlyNew = { uddf: false, onlyNew: true };
  const later = download(core, desktopImage('034721/2024-04-02_17-00-00.bin'), '2024-04-02_17-00-00.bin', onlyNew);
  assert.ok(later.newDives > 0 && later.newDives < later.lines.length - 1, String(later.newDives));
  assert.equal(later.outcome.end, 'Written');
  assert.equal(later.outcome.newDiveCount, later.newDives);
  // The logbook's header holds the number of its dives: only the new ones.
  const again = download(core, desktopImage('034721/2024-04-02_17-00-00.bin'), '2024-04-02_17-00-00.bin', onlyNew);
  assert.equal(again.newDives, 0);
  assert.equal(again.outcome.end, 'NoNewDives');
  assert.deepEqual(again.outcome.files, []);
  assert.equal(again.archivedImage, '034721/2024-04-02_17-00-00_2.bin');
});

test('a failed image goes to failed/, and of 21 the oldest by its time leaves', async () => {
  const core = await newCore();
  const failed = Array.from({ length: 20 }, (_, i) => ({
    path: `failed/2030-01-01_00-00-${String(i).padStart(2, '0')}.bin`,
    bytes: new Uint8Array(2051), modified: 1.7e12 + (i === 7 ? 0 : 1e9) }));
  core.loadArchive(failed);
  assert.deepEqual(core.archiveFiles().map((f) => f.modified), failed.map((f) => f.modified));
  const damaged = sample.slice();
  damaged[100] ^= 1;
  const { outcome, failedImage } = download(core, damaged, '2026-12-22_10-15-00.bin');
  assert.equal(outcome.end, 'ImageInvalid');
  assert.equal(failedImage, 'failed/2026-12-22_10-15-00.bin');
  const changes = core.archiveChanges();
  assert.deepEqual(changes.written.map((f) => [f.path, f.bytes.length]), [[failedImage, 2051]]);
  assert.deepEqual(changes.removed, ['failed/2030-01-01_00-00-07.bin']);
});

test('a reload keeps the archive: what the page mirrored, loaded into a new module', async () => {
  const core = await newCore();
  core.loadArchive([]);
  const storage = new Map();
  download(core, desktopImage('034721/2024-01-02_08-00-00.bin'), '2024-01-02_08-00-00.bin');
  mirrored(storage, core.archiveChanges());
  download(core, sample, '2026-12-22_10-15-00.bin', plain, [0]);
  mirrored(storage, core.archiveChanges());
  const before = historyOf(core);
  const reloaded = await newCore();
  assert.equal(reloaded.loadArchive([...storage.values()]), true);
  assert.deepEqual(reloaded.archiveChanges(), { written: [], removed: [] });
  assert.deepEqual(historyOf(reloaded), before);
});

test('"Archiv einlesen…" of a desktop archive gives its lines, and twice takes nothing twice', async () => {
  const core = await newCore();
  core.loadArchive([]);
  const files = filesBelow(join(desktop, 'yaro/archive'));
  const taken = core.importArchive(files, 'Sicherung');
  assert.equal(taken.taken.length, 11);
  assert.equal(taken.alreadyThere, 0);
  assert.deepEqual(taken.leftOut, []);
  const cli = cliHistory(desktop);
  assert.deepEqual(historyOf(core).lines, cli.lines);
  assert.deepEqual(historyOf(core).uddf, cli.uddf);
  assert.equal(core.archiveChanges().written.length, 22);

  const twice = core.importArchive(files, 'Sicherung');
  assert.deepEqual(twice.taken, []);
  assert.equal(twice.alreadyThere, 11);
  assert.deepEqual(core.archiveChanges(), { written: [], removed: [] });
});

test('a same-named other image is taken under the next free name', async () => {
  const core = await newCore();
  core.loadArchive(filesBelow(join(desktop, 'yaro/archive')));
  const other = desktopImage('034721/2024-04-02_17-00-00.bin');
  const taken = core.importArchive([{ path: '034721/2024-01-02_08-00-00.bin', bytes: other }], 'Sicherung');
  assert.deepEqual(taken.taken, ['034721/2024-01-02_08-00-00_2.bin']);
  assert.deepEqual(core.archiveChanges().written.map((f) => f.path), taken.taken);
});

test('damaged and foreign files are named as yaro-cli history names them, and left out', async () => {
  const folder = join(scratch, 'damaged/yaro/archive');
  const damaged = sample.slice();
  damaged[100] ^= 1;
  const files = [
    { path: '034721/2024-09-02_19-30-00.bin', bytes: sample },
    { path: '034721/2024-09-03_19-30-00.bin', bytes: damaged },
    { path: '034721/2024-09-04_19-30-00.bin', bytes: sample.subarray(0, 1000) },
    { path: '034721/notes.txt', bytes: new TextEncoder().encode('the boat was late') },
    { path: '010005/2024-09-05_19-30-00.bin', bytes: sample },
  ].map((f) => ({ ...f, modified: 1.7e12 }));
  writeBelow(folder, files);
  const cli = cliHistory(join(scratch, 'damaged'));
  const core = await newCore();
  core.loadArchive([]);
  const taken = core.importArchive(files, 'Sicherung');
  assert.deepEqual(taken.taken, ['034721/2024-09-02_19-30-00.bin']);
  assert.equal(cli.leftOut.length, 4);
  assert.deepEqual(taken.leftOut.map(german).sort(),
    cli.leftOut.map((line) => line.replaceAll(folder, '/yaro/import/Sicherung')).sort());
  assert.deepEqual(historyOf(core).lines, cli.lines);
});

test('an archived download opened again, with or without its merges, writes nothing', async () => {
  const core = await newCore();
  core.loadArchive([]);
  download(core, sample, '2026-12-22_10-15-00.bin', plain, [0]);
  core.archiveChanges();
  assert.deepEqual(core.archivedDownloads(), ['034721/2026-12-22_10-15-00.bin']);
  const path = '034721/2026-12-22_10-15-00.bin';
  assert.deepEqual(core.archivedDownload(path), {
    time: { year: 2026, month: 12, day: 22, hour: 10, minute: 15, second: 0 },
    mergeCount: 1, recordProblem: null });
  for (const [applyMerges, lineCount] of [[true, 8], [false, 9]]) {
    const transfer = core.transferOfArchivedDownload(path, { uddf: false, onlyNew: true }, applyMerges);
    assert.deepEqual(transfer.start(), { outcome: null });
    assert.equal(transfer.lines(',').length, lineCount);
    assert.equal(transfer.newDiveCount(), lineCount - 1, 'its own record does not count');
    assert.equal(transfer.finish(true).end, 'Written');
    assert.equal(transfer.archivedImage(), '');
    transfer.delete();
  }
  assert.deepEqual(core.archiveChanges(), { written: [], removed: [] });
  assert.match(core.archivedDownload('../x.bin').error.value, /not a download/);
  assert.ok(core.archivedDownload('034721/2026-12-22_10-15-01.bin').error.template);
});

test('a path that leaves the archive folder is refused, and nothing is written', async () => {
  const core = await newCore();
  core.loadArchive([{ path: '034721/a.txt', bytes: new Uint8Array([1]) }]);
  for (const path of ['../a.bin', '/a.bin', '034721/../../a.bin']) {
    assert.match(core.loadArchive([{ path, bytes: new Uint8Array([1]) }]).error.value, /not a path/);
    assert.match(core.importArchive([{ path, bytes: new Uint8Array([1]) }], 'x').error.value, /not a path/);
  }
  assert.match(core.importArchive([], '../x').error.value, /not a folder/);
  assert.deepEqual(core.archiveFiles().map((f) => f.path), ['034721/a.txt']);
});
