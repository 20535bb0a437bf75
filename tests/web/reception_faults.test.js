// A reception that does not end in the list: cancelled, a busy port, a device gone silent, a port
// lost in the middle, an image that fails its check. Each is told as the desktop tells it, writes
// nothing, and leaves the port closed.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { assertNoProblems, assertPortUse } from "./support/checks.js";
import { WebTestSession } from "./support/harness.js";
import { imageWithBrokenChecksum, sampleImage } from "./support/yaro_cli.js";

const kSilence = "Seit 5 Sekunden kommen keine Daten. Kabel prüfen oder abbrechen.";

let session;
let image;
before(async () => {
  session = await WebTestSession.start();
  image = await sampleImage();
});
after(() => session?.stop());

async function openCounting(options) {
  const view = await session.open(options);
  view.downloads = 0;
  view.page.on("download", () => ++view.downloads);
  return view;
}

function waitForSentBytes(view, count) {
  return view.page.waitForFunction((n) => window.__testSerial.sentBytes >= n, count);
}

async function progress(view) {
  const bar = view.page.getByRole("progressbar");
  return { now: Number(await bar.getAttribute("aria-valuenow")),
    max: Number(await bar.getAttribute("aria-valuemax")) };
}

test("cancel ends the reception, closes the port, and the next transfer works", async (t) => {
  const view = await openCounting({ serial: { image, speed: 1 } });
  t.after(() => view.close());
  await view.ready();
  await view.button("Datentransfer starten").click();
  await view.waitForState("receiving");
  await waitForSentBytes(view, 300);

  await view.button("Datentransfer abbrechen").click();
  await view.waitForState("start");
  let record = await view.serial();
  assert.ok(record.closed, "the port is closed after the cancel");
  assert.ok(record.sentBytes < image.length, "cancelled before the image was in");
  assert.equal(await view.alertCount(), 0, "a cancel is not an error");

  await view.button("Datentransfer starten").click();
  await view.waitForState("list");
  record = await view.serial();
  assert.equal(record.calls.filter((call) => call.name === "port.open").length, 2);
  assertPortUse(record);
  assert.equal(view.downloads, 0);
  assertNoProblems(view);
});

for (const refusal of ["NetworkError", "InvalidStateError"]) {
  test(`a port that will not open (${refusal}) is told as busy`, async (t) => {
    const view = await openCounting({ serial: { image, openError: refusal } });
    t.after(() => view.close());
    await view.ready();
    await view.button("Datentransfer starten").click();

    assert.match(await view.alertText(), /COM-Port bereits belegt!/);
    await view.acknowledgeAlert();
    assertPortUse(await view.serial(), { opened: false });
    assertNoProblems(view);
  });
}

test("a device silent for 5 s is told below the status, and cancel still ends it", async (t) => {
  // The real clock here: the silence is measured on it.
  const view = await openCounting({ serial: { image, speed: 1, stopAfter: 1000 },
    fixedTime: null });
  t.after(() => view.close());
  await view.ready();
  await view.button("Datentransfer starten").click();
  await waitForSentBytes(view, 23 + 1000);

  const silenceShown = view.page.getByText(kSilence).filter({ visible: true });
  assert.equal(await silenceShown.count(), 0, "no warning while bytes come");
  const { now, max } = await progress(view);
  assert.ok(now > 0.35 * max && now < 0.65 * max, `the progress shows about 1000 bytes: ${now}/${max}`);

  const silentFor = await view.page.waitForFunction((text) => {
    const shown = [...document.querySelectorAll("body *")].some((element) =>
      element.childElementCount === 0 && element.textContent.includes(text) &&
      element.checkVisibility());
    return shown && performance.now() - window.__testSerial.lastByteAt;
  }, kSilence, { polling: 50, timeout: 10000 });
  const ms = await silentFor.jsonValue();
  assert.ok(ms >= 4900 && ms <= 6500, `shown ${ms} ms after the last byte`);
  assert.equal(await view.state(), "receiving", "the reception keeps waiting");

  await view.button("Datentransfer abbrechen").click();
  await view.waitForState("start");
  assertPortUse(await view.serial());
  assert.equal(await view.alertCount(), 0);
  assert.equal(view.downloads, 0);
  assertNoProblems(view);
});

test("a port lost in the middle is a communication error", async (t) => {
  const view = await openCounting({ serial: { image, speed: 4, disconnectAfter: 700 } });
  t.after(() => view.close());
  await view.ready();
  await view.button("Datentransfer starten").click();

  assert.match(await view.alertText(), /Kommunikationsfehler!/);
  await view.acknowledgeAlert();
  const record = await view.serial();
  assert.ok(record.disconnected);
  assertPortUse(record);
  assert.equal(view.downloads, 0);
  assertNoProblems(view);
});

test("an image that fails its check is a failed transfer", async (t) => {
  const view = await openCounting({ serial: { image: await imageWithBrokenChecksum(), speed: 8 } });
  t.after(() => view.close());
  await view.ready();
  await view.button("Datentransfer starten").click();

  assert.match(await view.alertText(), /Fehler bei der Datenübertragung!/);
  await view.acknowledgeAlert();
  const record = await view.serial();
  assert.equal(record.sentBytes, 23 + image.length);
  assertPortUse(record);
  assert.equal(view.downloads, 0);
  assertNoProblems(view);
});
