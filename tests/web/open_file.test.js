// Files opened in the page instead of a transfer: an archived image, whose name tells the
// transfer time, and a YARO UDDF file give convert's list and logbook; what convert refuses the
// page refuses with the same words.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { assertNoProblems } from "./support/checks.js";
import { kTransferTime, WebTestSession } from "./support/harness.js";
import { convert, convertRefusal, sampleImage } from "./support/yaro_cli.js";

let session;
let image;
let expected;
before(async () => {
  session = await WebTestSession.start();
  image = await sampleImage();
  expected = await convert({ image, transferTime: kTransferTime.cli });
});
after(() => session?.stop());

async function openFile(view, name, buffer) {
  await view.ready();
  await view.page.locator('input[type="file"]').first().setInputFiles({ name,
    mimeType: "application/octet-stream", buffer });
}

// The question for the transfer time of an image without its record, answered as filled in.
async function confirmTransferTime(view) {
  const question = view.page.getByRole("dialog");
  await Promise.race([view.waitForState("list"), question.waitFor({ state: "visible" })]);
  if (await view.state() === "list") return null;
  const values = await question.evaluate((dialog) => dialog.innerText + " " +
    [...dialog.querySelectorAll("input")].map((input) => input.value).join(" "));
  await question.getByRole("button", { name: "OK" }).click();
  await view.waitForState("list");
  return values;
}

test("an archived image opened gives the list and the .log at the time its name tells",
  async (t) => {
    const view = await session.open({ webSerial: false });
    t.after(() => view.close());
    await openFile(view, `${kTransferTime.fileStem}.bin`, image);

    const asked = await confirmTransferTime(view);
    if (asked !== null) {
      assert.match(asked, /10:15/);
      assert.match(asked, /2026-12-22|22\.12\.2026/);
    }
    assert.deepEqual(await view.listLines(), expected.lines);
    const log = await view.download(() => view.button("OK").click());
    assert.equal(log.name, `${kTransferTime.fileStem}.log`);
    assert.ok(log.bytes.equals(expected.log));
    assertNoProblems(view);
  });

test("a YARO UDDF file opened gives the list and the .log of its memory dump", async (t) => {
  const view = await session.open({ fixedTime: "2027-01-04 12:00:00" });
  t.after(() => view.close());
  await openFile(view, "logbook.uddf", expected.uddf);

  await view.waitForState("list");
  assert.deepEqual(await view.listLines(), expected.lines);
  const log = await view.download(() => view.button("OK").click());
  assert.equal(log.name, `${kTransferTime.fileStem}.log`, "named by the dump's transfer time");
  assert.ok(log.bytes.equals(expected.log));
  assertNoProblems(view);
});

for (const [what, name, bytes] of [
  ["a UDDF file whose dump is no Base64", "broken.uddf",
    () => Buffer.from(expected.uddf.toString("utf8").replace("<dcdump>Qlpo", "<dcdump>Ql!o"))],
  ["a file too short for an image", "short.img", () => image.subarray(0, 1615)],
]) {
  test(`${what} is refused with convert's words`, async (t) => {
    const refusal = await convertRefusal(bytes(), name);
    const view = await session.open({ webSerial: false });
    t.after(() => view.close());
    await openFile(view, name, bytes());

    // yaro-cli ends each message as a sentence, the box shows the core's text as it is.
    const words = refusal.replace(/\.$/, "");
    const alert = await view.alertText();
    assert.ok(alert.includes(words), `"${alert}" tells "${words}"`);
    await view.acknowledgeAlert();
    assertNoProblems(view);
  });
}
