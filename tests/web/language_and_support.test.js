// The page in English for an English browser, and a browser without Web Serial told which
// browsers can download.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { assertNoProblems, assertPortUse } from "./support/checks.js";
import { kTransferTime, WebTestSession } from "./support/harness.js";
import { convert, sampleImage } from "./support/yaro_cli.js";

let session;
let image;
before(async () => {
  session = await WebTestSession.start();
  image = await sampleImage();
});
after(() => session?.stop());

test("an English browser gets the English texts, lines and the same .log", async (t) => {
  const english = await convert({ image, transferTime: kTransferTime.cli, language: "en",
    decimalSeparator: ".", uddf: false });
  const german = await convert({ image, transferTime: kTransferTime.cli, uddf: false });
  const view = await session.open({ serial: { image, speed: 8 }, locale: "en-US" });
  t.after(() => view.close());

  await view.receiveToTheList({ start: "Start transfer" });
  assert.deepEqual(await view.listLines("Dives"), english.lines);
  assert.ok((await view.page.locator("body").innerText()).includes("Aladin serial #"));
  const log = await view.download(() => view.button("OK").click());
  assert.ok(log.bytes.equals(german.log), "the logbook does not depend on the language");
  assertPortUse(await view.serial());
  assertNoProblems(view);
});

test("an English browser is told a busy port in English", async (t) => {
  const view = await session.open({ serial: { image, openError: "NetworkError" }, locale: "en-GB" });
  t.after(() => view.close());
  await view.ready();
  await view.button("Start transfer").click();
  assert.match(await view.alertText(), /COM port already in use!/);
  assertNoProblems(view);
});

test("without Web Serial the page names the browsers that can download", async (t) => {
  const view = await session.open({ webSerial: false });
  t.after(() => view.close());
  await view.ready();
  const text = await view.page.locator("body").innerText();
  for (const browser of ["Chrome", "Edge", "Opera"]) {
    assert.ok(text.includes(browser), `names ${browser}`);
  }
  const start = view.button("Datentransfer starten");
  if ((await start.count()) > 0 && (await start.isEnabled())) {
    await start.click();
    await view.page.waitForTimeout(300);
    assert.equal(await view.state(), "start", "a start without Web Serial goes nowhere");
  }
  assertNoProblems(view);
});
