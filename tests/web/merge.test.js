// Merges in the page's list by the desktop's rules: a double-click or Ctrl+M on a dive joins it to
// the one before, as `yaro-cli convert --merge N` does; where the rule refuses, the list stays.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { assertNoProblems, assertPortUse } from "./support/checks.js";
import { kTransferTime, WebTestSession } from "./support/harness.js";
import { convert, sampleImage } from "./support/yaro_cli.js";

let session;
let image;
let unmerged;
let merged;
before(async () => {
  session = await WebTestSession.start();
  image = await sampleImage();
  unmerged = await convert({ image, transferTime: kTransferTime.cli, uddf: false });
  // Dive 8 began 4 minutes after dive 7 ended: the one pair of the sample that may be merged.
  merged = await convert({ image, transferTime: kTransferTime.cli, merges: [8], uddf: false });
});
after(() => session?.stop());

const doubleClick = (option) => option.dblclick();
const ctrlM = async (option, page) => {
  await option.click();
  await page.keyboard.press("Control+m");
};

for (const [way, act] of [["a double-click", doubleClick], ["Ctrl+M", ctrlM]]) {
  test(`${way} on dive 8 merges it into dive 7, in the list and in the .log`, async (t) => {
    const view = await session.open({ serial: { image, speed: 8 } });
    t.after(() => view.close());
    await view.receiveToTheList();
    assert.deepEqual(await view.listLines(), unmerged.lines);

    await act(view.option(/^08\*/), view.page);
    await view.page.waitForFunction(
      (count) => document.querySelectorAll('[role="listbox"] [role="option"]').length === count,
      merged.lines.length);
    assert.deepEqual(await view.listLines(), merged.lines);

    const log = await view.download(() => view.button("OK").click());
    assert.ok(log.bytes.equals(merged.log), "the .log is that of convert --merge 8");
    assertPortUse(await view.serial());
    assertNoProblems(view);
  });

  test(`${way} where the desktop refuses a merge leaves the list as it was`, async (t) => {
    const view = await session.open({ serial: { image, speed: 8 } });
    t.after(() => view.close());
    await view.receiveToTheList();

    // Dive 5 is hours after dive 4; dive 1 has none before it.
    for (const line of [/^05\*/, /^01 /]) {
      await act(view.option(line), view.page);
    }
    await view.page.waitForTimeout(300);
    assert.deepEqual(await view.listLines(), unmerged.lines);
    const log = await view.download(() => view.button("OK").click());
    assert.ok(log.bytes.equals(unmerged.log));
    assertNoProblems(view);
  });
}

test("the separator line can be neither selected nor reached by the keys, as on the desktop", async (t) => {
  const view = await session.open({ serial: { image, speed: 8 } });
  t.after(() => view.close());
  await view.receiveToTheList();
  const separator = view.option(/^-+$/);
  assert.equal(await separator.getAttribute("aria-disabled"), "true");
  const selected = () => view.diveList().locator('[aria-selected="true"]').textContent();

  await view.option(/^01 /).click();
  for (const reach of [
    () => view.page.keyboard.press("ArrowDown"),
    () => view.page.keyboard.press("End"),
    () => view.page.keyboard.press("PageDown"),
    () => separator.click({ force: true }),
    () => separator.dblclick({ force: true }),
  ]) {
    await reach();
    assert.match(await selected(), /^01 /);
  }
  assert.deepEqual(await view.listLines(), unmerged.lines);
  assertNoProblems(view);
});
