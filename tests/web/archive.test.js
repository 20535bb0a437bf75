// The page's own archive in the browser's storage: two downloads in the Tauchbuch as
// `yaro-cli history` lists them, kept over a reload, only-new, the archive saved as a .zip that
// yaro-cli reads, a desktop archive read in, and the storage warnings.
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import { writeFile } from "node:fs/promises";
import path from "node:path";
import { after, before, test } from "node:test";
import { promisify } from "node:util";

import { assertNoProblems } from "./support/checks.js";
import { fixedLocalDate, WebTestSession } from "./support/harness.js";
import { addTestSerialPort } from "./support/test_serial_port.js";
import { convert } from "./support/yaro_cli.js";
import { expectedArchive, historyLines, removeFolder, sampleArchive, scratchFolder,
  twoDownloads } from "./support/archive_fixtures.js";

const run = promisify(execFile);
let session;
let scratch;
let downloads;
let expectedLines;
before(async () => {
  session = await WebTestSession.start();
  scratch = await scratchFolder("archive");
  downloads = await twoDownloads(path.join(scratch, "sample"));
  const expected = path.join(scratch, "expected");
  await expectedArchive(expected, "034721", downloads);
  expectedLines = await historyLines(expected);
});
after(async () => {
  await session?.stop();
  await removeFolder(scratch);
});

// A download of the given image at its transfer time, accepted with OK (the .log as a download).
async function downloadWithOk(view, { image, time }, { first = false } = {}) {
  if (!first) {
    await addTestSerialPort(view.context, { image, speed: 8 });
    await view.context.addInitScript(fixedLocalDate, time);
    await view.page.reload();
  }
  await view.receiveToTheList();
  const log = await view.download(() => view.button("OK").click());
  await view.waitForState("done");
  await view.button("Zurück zum Start").click();
  await view.waitForState("start");
  return log;
}

async function openPage(download, options = {}) {
  return session.open({ serial: { image: download.image, speed: 8 }, fixedTime: download.time,
    ...options });
}

async function tauchbuchLines(view) {
  await view.button("Tauchbuch…").click();
  const list = view.diveList("Tauchbuch");
  await list.waitFor();
  const lines = await view.listLines("Tauchbuch");
  await view.button("Schließen").click();
  return lines;
}

test("two downloads: the Tauchbuch lists each dive once as yaro-cli history, also after a reload, and the saved .zip is read by yaro-cli", async (t) => {
  const view = await openPage(downloads[0]);
  t.after(() => view.close());
  await downloadWithOk(view, downloads[0], { first: true });
  await downloadWithOk(view, downloads[1]);
  assert.deepEqual(await tauchbuchLines(view), expectedLines);
  assert.ok(expectedLines.length > 3, "the two downloads hold several dives");

  await view.page.reload();
  await view.ready();
  assert.deepEqual(await tauchbuchLines(view), expectedLines, "the archive outlives a reload");

  // No folder picker in this browser: the archive comes as a .zip download in the desktop's layout.
  await view.page.evaluate(() => {
    delete window.showDirectoryPicker;
  });
  const zip = await view.download(() => view.button("Archiv sichern…").click());
  assert.equal(zip.name, "yaro-archiv.zip");
  assert.match(await view.alertText(), /Das Archiv liegt als yaro-archiv\.zip im Download-Ordner/);
  await view.acknowledgeAlert();
  const unpacked = path.join(scratch, "unzipped");
  await run("unzip", ["-q", zip.path, "-d", unpacked]);
  assert.deepEqual(await historyLines(unpacked), expectedLines, "yaro-cli history reads the saved archive");

  // An archived download in the dive list again: newest first, then the older one chosen.
  await view.button("Archivierte Übertragung öffnen…").click();
  const choices = view.page.getByRole("group", { name: "Archivierte Übertragung öffnen" }).getByRole("button");
  const names = await choices.allTextContents();
  assert.deepEqual(names.map((name) => name.split("  ")[1]), [`034721/${downloads[1].name}`, `034721/${downloads[0].name}`]);
  await choices.nth(1).click();
  await view.waitForState("list");
  const older = await convert({ image: downloads[0].image, transferTime: downloads[0].time, uddf: false });
  assert.deepEqual(await view.listLines(), older.lines);
  const log = await view.download(() => view.button("OK").click());
  assert.ok(log.bytes.equals(older.log), "its .log as yaro-cli convert writes it");
  assertNoProblems(view);
});

test("only new dives: the count in the list, only the new dives in the files, nothing written when none is new", async (t) => {
  const firstLines = await historyLinesOf([downloads[0]]);
  const newCount = expectedLines.length - firstLines.length;
  assert.ok(newCount > 1 && firstLines.length > 0, "the second download holds old and new dives");
  const view = await openPage(downloads[0]);
  t.after(() => view.close());
  await view.ready();
  await view.page.getByRole("checkbox", { name: "Nur neue Tauchgänge speichern" }).check();
  await view.page.getByRole("checkbox", { name: /UDDF/ }).check();
  await downloadWithOk(view, downloads[0], { first: true });

  await addTestSerialPort(view.context, { image: downloads[1].image, speed: 8 });
  await view.context.addInitScript(fixedLocalDate, downloads[1].time);
  await view.page.reload();
  await view.receiveToTheList();
  await view.page.getByText(`${newCount} neue Tauchgänge`).waitFor();
  await view.download(() => view.button("OK").click());
  const uddf = await view.download(() => view.page.getByRole("button", { name: /UDDF/ }).click());
  const dives = uddf.bytes.toString("utf8").match(/<dive id=/g) ?? [];
  assert.equal(dives.length, newCount, "the UDDF file holds the new dives alone");
  await view.button("Zurück zum Start").click();

  // The same image once more: no dive is new, no file is written.
  await view.page.reload();
  let saved = 0;
  view.page.on("download", () => ++saved);
  await view.receiveToTheList();
  await view.page.getByText("0 neue Tauchgänge").waitFor();
  await view.button("OK").click();
  assert.match(await view.alertText(), /neue/);
  await view.acknowledgeAlert();
  assert.equal(saved, 0);
  assertNoProblems(view);
});

async function historyLinesOf(list) {
  const folder = await scratchFolder("one");
  try {
    await expectedArchive(folder, "034721", list);
    return await historyLines(folder);
  } finally {
    await removeFolder(folder);
  }
}

test("a desktop archive read in from a .zip shows yaro-cli history's lines, a damaged file named", async (t) => {
  const data = path.join(scratch, "desktop");
  await sampleArchive(data);
  const desktopLines = await historyLines(data);
  await writeFile(path.join(data, "yaro/archive/034721/2022-01-01_10-00-00.bin"), Buffer.alloc(100, 7));
  const zipPath = path.join(scratch, "desktop.zip");
  await run("python3", ["-c", `import zipfile,os,sys
z=zipfile.ZipFile(sys.argv[1],"w",zipfile.ZIP_DEFLATED)
for d,_,fs in os.walk(sys.argv[2]):
  for f in fs:
    p=os.path.join(d,f); z.write(p,os.path.relpath(p,sys.argv[2]))
z.close()`, zipPath, data]);

  const view = await openPage(downloads[0]);
  t.after(() => view.close());
  await view.ready();
  const [chooser] = await Promise.all([view.page.waitForEvent("filechooser"),
    view.button("Archiv aus .zip einlesen…").click()]);
  await chooser.setFiles(zipPath);
  const told = await view.alertText();
  assert.match(told, /desktop\.zip/);
  assert.match(told, /2022-01-01_10-00-00\.bin/, "the damaged image is named");
  await view.acknowledgeAlert();
  assert.deepEqual(await tauchbuchLines(view), desktopLines);

  // The same archive again: nothing taken twice.
  const [again] = await Promise.all([view.page.waitForEvent("filechooser"),
    view.button("Archiv aus .zip einlesen…").click()]);
  await again.setFiles(zipPath);
  assert.match(await view.alertText(), /: 0 Übertragungen; schon im Archiv: 11\./);
  await view.acknowledgeAlert();
  assert.deepEqual(await tauchbuchLines(view), desktopLines);
});

test("the diver is told when the browser refuses to keep the storage and when it is nearly full", async (t) => {
  const view = await openPage(downloads[0], {
    initScript: [() => {
      navigator.storage.persisted = async () => false;
      navigator.storage.persist = async () => false;
      navigator.storage.estimate = async () => ({ usage: 96e6, quota: 100e6 });
    }],
  });
  t.after(() => view.close());
  await view.ready();
  const notes = view.page.locator("#storage-notes");
  await notes.getByText(/sagt nicht zu/).waitFor();
  await notes.getByText("fast voll (96.0 MB von 100.0 MB belegt)", { exact: false }).waitFor();
});

test("the storage not nearly full and kept: no warning", async (t) => {
  const view = await openPage(downloads[0], {
    initScript: [() => {
      navigator.storage.persisted = async () => true;
      navigator.storage.estimate = async () => ({ usage: 1e6, quota: 100e6 });
    }],
  });
  t.after(() => view.close());
  await view.ready();
  await view.page.waitForTimeout(500);
  assert.equal(await view.page.locator("#storage-notes").innerText(), "");
});
