// The sample received through the test port: the list, the logbook and the UDDF file are
// yaro-cli's for the same image and transfer time, and the port is used only as allowed.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { assertNoProblems, assertPortUse } from "./support/checks.js";
import { kTransferTime, WebTestSession } from "./support/harness.js";
import { convert, sampleImage, uddfDumpImage } from "./support/yaro_cli.js";

let session;
let image;
let expected;
before(async () => {
  session = await WebTestSession.start();
  image = await sampleImage();
  expected = await convert({ image, transferTime: kTransferTime.cli });
});
after(() => session?.stop());

test("the sample received gives yaro-cli's list, .log and .uddf", async (t) => {
  const view = await session.open({ serial: { image, speed: 4 } });
  t.after(() => view.close());

  await view.receiveToTheList({ uddf: true });
  assert.deepEqual(await view.listLines(), expected.lines);
  const panel = await view.page.locator("body").innerText();
  for (const value of ["Aladin Air X Nitrox", "03 47 21", "143", "78%"]) {
    assert.ok(panel.includes(value), `the computer info shows ${value}`);
  }

  const log = await view.download(() => view.button("OK").click());
  assert.equal(log.name, `${kTransferTime.fileStem}.log`);
  assert.ok(log.bytes.equals(expected.log), "the .log is yaro-cli's, byte for byte");

  const uddf = await view.download(() => view.page.getByRole("button", { name: /UDDF/ }).click());
  assert.equal(uddf.name, `${kTransferTime.fileStem}.uddf`);
  assert.ok(uddf.bytes.equals(expected.uddf), "the .uddf is yaro-cli's, byte for byte");
  assert.ok((await uddfDumpImage(uddf.bytes)).equals(image), "bzip2 -d gives the image back");
  const readBack = await convert({ image: uddf.bytes, imageName: "page.uddf", uddf: false });
  assert.deepEqual(readBack.lines, expected.lines, "yaro-cli reads the page's UDDF file");
  assert.ok(readBack.log.equals(expected.log));

  await view.waitForState("done");
  const record = await view.serial();
  assert.equal(record.sentBytes, 23 + image.length, "the whole line was read");
  assertPortUse(record);
  assertNoProblems(view);
});

test("with a save picker, OK saves the .log through it and the UDDF button the .uddf", async (t) => {
  const view = await session.open({ serial: { image, speed: 8 }, savePicker: true });
  t.after(() => view.close());
  let downloads = 0;
  view.page.on("download", () => ++downloads);

  await view.receiveToTheList({ uddf: true });
  await view.button("OK").click();
  await view.page.waitForFunction(() => window.__savedFiles.length === 1);
  await view.page.getByRole("button", { name: /UDDF/ }).click();
  await view.page.waitForFunction(() => window.__savedFiles.length === 2);

  const [log, uddf] = await view.savedFiles();
  assert.equal(log.suggestedName, `${kTransferTime.fileStem}.log`);
  assert.ok(Buffer.from(log.bytes).equals(expected.log));
  assert.equal(uddf.suggestedName, `${kTransferTime.fileStem}.uddf`);
  assert.ok(Buffer.from(uddf.bytes).equals(expected.uddf));
  assert.equal(downloads, 0, "nothing went the download's way besides");
  assertPortUse(await view.serial());
  assertNoProblems(view);
});
