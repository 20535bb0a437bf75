// Working without a network: the service worker keeps the page, a reload offline opens it and a
// download works; a new version served later is taken without losing the archive; the manifest.
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { cp, readFile, writeFile } from "node:fs/promises";
import net from "node:net";
import path from "node:path";
import { after, before, test } from "node:test";

import { assertNoProblems } from "./support/checks.js";
import { projectRoot, WebTestSession } from "./support/harness.js";
import { removeFolder, scratchFolder } from "./support/archive_fixtures.js";
import { convert, sampleImage } from "./support/yaro_cli.js";
import { kTransferTime } from "./support/harness.js";

let session;
let image;
let expected;
let scratch;
before(async () => {
  session = await WebTestSession.start();
  image = await sampleImage();
  expected = await convert({ image, transferTime: kTransferTime.cli, uddf: false });
  scratch = await scratchFolder("offline");
});
after(async () => {
  await session?.stop();
  await removeFolder(scratch);
});

async function controlledByWorker(page) {
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (navigator.serviceWorker.controller === null) {
      await new Promise((resolve) => navigator.serviceWorker.addEventListener("controllerchange", resolve, { once: true }));
    }
  });
}

test("once opened, the page opens again without a network and downloads", async (t) => {
  const view = await session.open({ serial: { image, speed: 8 } });
  t.after(() => view.close());
  await view.ready();
  await controlledByWorker(view.page);
  await view.context.setOffline(true);
  await view.page.reload();
  await view.receiveToTheList();
  assert.deepEqual(await view.listLines(), expected.lines);
  const log = await view.download(() => view.button("OK").click());
  assert.ok(log.bytes.equals(expected.log));
  assert.ok(await view.page.evaluate(() => navigator.serviceWorker.controller !== null), "served by the worker");
});

async function freePort() {
  return new Promise((resolve) => {
    const server = net.createServer();
    server.listen(0, "127.0.0.1", () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// The page's server on a folder of the test's own, so that a changed copy can be served on the
// same address (the same origin, the same storage).
async function serve(folder, port) {
  const child = spawn(process.execPath, [path.join(projectRoot, "web/tools/serve.mjs"), folder, String(port)],
    { stdio: ["ignore", "pipe", "inherit"] });
  await new Promise((resolve) => child.stdout.on("data", (data) => String(data).includes("http://") && resolve()));
  return { stop: () => new Promise((resolve) => { child.on("exit", resolve); child.kill(); }) };
}

test("a new version is taken when it is served, and the archive stays", async (t) => {
  const copy = path.join(scratch, "web");
  await cp(path.join(projectRoot, "build/web"), copy, { recursive: true });
  const port = await freePort();
  const address = `http://localhost:${port}/`;
  let server = await serve(copy, port);
  t.after(() => server.stop());

  const view = await session.open({ serial: { image, speed: 8 } });
  t.after(() => view.close());
  await view.page.goto(address);
  await view.receiveToTheList();
  await view.download(() => view.button("OK").click());
  await view.waitForState("done");
  await controlledByWorker(view.page);
  const oldCaches = await view.page.evaluate(() => caches.keys());
  assert.equal(oldCaches.length, 1);

  // The next build: another page title and, with it, another cache name in the worker.
  await server.stop();
  const html = path.join(copy, "index.html");
  await writeFile(html, (await readFile(html, "utf8")).replace("<title>YARO</title>", "<title>YARO next</title>"));
  const worker = path.join(copy, "service_worker.js");
  await writeFile(worker, (await readFile(worker, "utf8")).replace(/yaro-[0-9a-f]{16}/, "yaro-0123456789abcdef"));
  server = await serve(copy, port);

  await view.page.reload();
  // The browser fetches the worker anew, installs the new files and, on activation, drops the old.
  for (let tries = 0; ; tries += 1) {
    const names = await view.page.evaluate(() => caches.keys());
    if (names.length === 1 && names[0] === "yaro-0123456789abcdef") break;
    assert.ok(tries < 200, `the new version was not installed: ${names}`);
    await view.page.waitForTimeout(100);
  }
  await view.page.reload();
  await view.ready();
  assert.equal(await view.page.title(), "YARO next");
  await view.button("Tauchbuch…").click();
  await view.diveList("Tauchbuch").getByRole("option").first().waitFor();
  const lines = await view.listLines("Tauchbuch");
  assert.equal(lines.length, expected.lines.length - 1, "every dive of the earlier download");
});

test("the manifest names YARO, opens standalone, and its icon is served", async (t) => {
  const view = await session.open({});
  t.after(() => view.close());
  await view.ready();
  const manifest = await view.page.evaluate(async () => {
    const link = document.querySelector("link[rel=manifest]");
    const response = await fetch(link.href);
    return { type: response.headers.get("content-type"), body: await response.json(), base: link.href };
  });
  assert.match(manifest.type, /^application\/manifest\+json/);
  assert.equal(manifest.body.name, "YARO");
  assert.equal(manifest.body.display, "standalone");
  assert.equal(new URL(manifest.body.start_url, manifest.base).href, session.server.address);
  const icon = manifest.body.icons.find((entry) => entry.type === "image/svg+xml");
  const served = await view.page.evaluate(async (href) => (await fetch(href)).text(), new URL(icon.src, manifest.base).href);
  assert.equal(served, await readFile(path.join(projectRoot, "src/desktop/yaro.svg"), "utf8"));
  const cdp = await view.context.newCDPSession(view.page);
  const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
  // A test's browser context is off the record, where Chromium installs nothing; no other
  // complaint (an icon it cannot use, a manifest it misses) may be there.
  assert.deepEqual(installabilityErrors.filter((error) => error.errorId !== "in-incognito"), [],
    "Chromium can install the page as an app");
  assertNoProblems(view);
});
