// The archive between browser and desktop by folders, and the failed/ rule: "Archiv sichern…"
// into a folder the picker gives (a real directory handle of the browser's own file system),
// read by yaro-cli history; "Archiv einlesen…" of a desktop folder; a failed image in failed/.
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import { mkdir, writeFile } from "node:fs/promises";
import path from "node:path";
import { after, before, test } from "node:test";
import { promisify } from "node:util";

import { assertNoProblems } from "./support/checks.js";
import { kTransferTime, WebTestSession } from "./support/harness.js";
import { archiveInBrowser } from "./support/browser_archive.js";
import { historyLines, removeFolder, sampleArchive, scratchFolder } from "./support/archive_fixtures.js";
import { imageWithBrokenChecksum, kCli, sampleImage } from "./support/yaro_cli.js";

let session;
let scratch;
let desktop;
let desktopLines;
before(async () => {
  session = await WebTestSession.start();
  scratch = await scratchFolder("folders");
  desktop = path.join(scratch, "desktop");
  await sampleArchive(desktop);
  desktopLines = await historyLines(desktop);
});
after(async () => {
  await session?.stop();
  await removeFolder(scratch);
});

// showDirectoryPicker gives a folder of the site's own file system, outside the archive's.
function pickerIntoOwnStorage() {
  window.showDirectoryPicker = async () => (await navigator.storage.getDirectory())
    .getDirectoryHandle("picked", { create: true });
}

async function tauchbuchLines(view) {
  await view.button("Tauchbuch…").click();
  await view.diveList("Tauchbuch").waitFor();
  const lines = await view.listLines("Tauchbuch");
  await view.button("Schließen").click();
  return lines;
}

test("a desktop folder read in, saved into a picked folder, and that folder read by yaro-cli history", async (t) => {
  const view = await session.open({ initScript: [() => { delete window.showDirectoryPicker; }] });
  t.after(() => view.close());
  await view.ready();
  // Without a folder picker: <input webkitdirectory>, given the desktop's data folder.
  const [chooser] = await Promise.all([view.page.waitForEvent("filechooser"), view.button("Archiv einlesen…").click()]);
  await chooser.setFiles(desktop);
  assert.match(await view.alertText(), /eingelesen: 11 Übertragungen; schon im Archiv: 0\./);
  await view.acknowledgeAlert();
  assert.deepEqual(await tauchbuchLines(view), desktopLines);

  await view.page.evaluate(pickerIntoOwnStorage);
  await view.button("Archiv sichern…").click();
  assert.match(await view.alertText(), /im Ordner picked gesichert/);
  await view.acknowledgeAlert();
  const saved = await view.page.evaluate(async () => {
    const files = {};
    const walk = async (folder, prefix) => {
      for await (const [name, handle] of folder) {
        if (handle.kind === "directory") await walk(handle, `${prefix}${name}/`);
        else files[`${prefix}${name}`] = Array.from(new Uint8Array(await (await handle.getFile()).arrayBuffer()));
      }
    };
    await walk(await (await navigator.storage.getDirectory()).getDirectoryHandle("picked"), "");
    return files;
  });
  const dataHome = path.join(scratch, "picked");
  for (const [name, bytes] of Object.entries(saved)) {
    assert.match(name, /^yaro\/archive\//, "the desktop's layout below the picked folder");
    await mkdir(path.dirname(path.join(dataHome, name)), { recursive: true });
    await writeFile(path.join(dataHome, name), Buffer.from(bytes));
  }
  assert.deepEqual(await historyLines(dataHome), desktopLines);
  assertNoProblems(view);
});

// A failed image goes to failed/ unless transfers are not archived; a good one to its computer.
const kArchiveCases = [
  { what: "a failed image, archived", image: imageWithBrokenChecksum, keep: true,
    expected: [`failed/${kTransferTime.fileStem}.bin`] },
  { what: "a failed image, not archived", image: imageWithBrokenChecksum, keep: false, expected: [] },
  { what: "a good image, not archived", image: sampleImage, keep: false, expected: [] },
  // Its record comes with the diver's answer; the image is kept before the list is shown.
  { what: "a good image, archived before the list", image: sampleImage, keep: true,
    expected: [`034721/${kTransferTime.fileStem}.bin`] },
];
for (const { what, image, keep, expected } of kArchiveCases) {
  test(`the archive in the browser: ${what}`, async (t) => {
    const bytes = await image();
    const view = await session.open({ serial: { image: bytes, speed: 8 } });
    t.after(() => view.close());
    await view.ready();
    const choice = view.page.getByRole("checkbox", { name: "Übertragungen archivieren" });
    assert.ok(await choice.isChecked(), "archived unless turned off");
    if (!keep) await choice.uncheck();
    await view.button("Datentransfer starten").click();
    if (image === sampleImage) await view.waitForState("list");
    else await view.alertText();
    const files = await archiveInBrowser(view.page);
    assert.deepEqual(Object.keys(files).sort(), expected);
    if (expected.length > 0) assert.ok(files[expected[0]].equals(bytes), "the image as the line gave it");
  });
}

// The files of a folder put into the site's storage below yaro/archive/, as an earlier visit (or
// a damaged disk) left them.
function putIntoStorage(files) {
  return (async () => {
    let root = await navigator.storage.getDirectory();
    for (const name of ["yaro", "archive"]) root = await root.getDirectoryHandle(name, { create: true });
    for (const { path, bytes } of files) {
      const [folderName, name] = path.split("/");
      const folder = await root.getDirectoryHandle(folderName, { create: true });
      const writable = await (await folder.getFileHandle(name, { create: true })).createWritable();
      await writable.write(new Uint8Array(bytes));
      await writable.close();
    }
  })();
}

test("the Tauchbuch names a damaged file of the browser's archive below its list, as yaro-cli history does", async (t) => {
  const data = path.join(scratch, "damaged");
  const folder = path.join(data, "yaro/archive/034721");
  await mkdir(folder, { recursive: true });
  const files = [
    { path: `034721/${kTransferTime.fileStem}.bin`, bytes: await sampleImage() },
    { path: "034721/2022-01-01_10-00-00.bin", bytes: Buffer.alloc(100) },
  ];
  for (const file of files) await writeFile(path.join(data, "yaro/archive", file.path), file.bytes);
  const run = promisify(execFile);
  const cli = await run(kCli, ["--language", "de", "history", "--decimal-separator", ","],
    { env: { ...process.env, LANG: "C.UTF-8", XDG_DATA_HOME: data } });
  const leftOut = cli.stderr.trim().replaceAll(data, "");

  const view = await session.open({});
  t.after(() => view.close());
  await view.ready();
  await view.page.evaluate(putIntoStorage, files.map((file) => ({ ...file, bytes: Array.from(file.bytes) })));
  await view.page.reload();
  await view.ready();
  await view.button("Tauchbuch…").click();
  await view.diveList("Tauchbuch").getByRole("option").first().waitFor();
  assert.deepEqual(await view.listLines("Tauchbuch"), await historyLines(data));
  assert.equal(await view.page.locator(".history-dialog .left-out").innerText(), leftOut);
  assert.match(leftOut, /2022-01-01_10-00-00\.bin ist kein Speicherabbild/);
});
