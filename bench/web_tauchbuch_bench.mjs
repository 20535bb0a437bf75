// The page's Tauchbuch of a diver's fifteen years in Chromium: the archive of 1,000 downloads
// with 3,000 dives (bench/diver-archive, the plan of diver_archive.h) written into the page's
// storage, then, in each run, the page loaded with it, and the time from the click on
// "Tauchbuch…" to the frame that paints the list with every line. Prints a RESULT line as the
// other benchmarks do. Run by ./scripts/bench in the release build's folder.
//   node web_tauchbuch_bench.mjs DIVER_ARCHIVE RUNS
import { execFileSync } from "node:child_process";
import { mkdtemp, readdir, readFile, rm } from "node:fs/promises";
import os from "node:os";
import path from "node:path";

import { WebTestSession } from "../tests/web/support/harness.js";

const kGoalMs = 1000;
const [diverArchive, runsArgument = "10"] = process.argv.slice(2);
const runs = Number(runsArgument);
if (!diverArchive || !Number.isInteger(runs) || runs < 1) {
  console.error("Aufruf: web_tauchbuch_bench.mjs DIVER_ARCHIVE RUNS");
  process.exit(2);
}

async function filesBelow(folder, prefix = "") {
  const files = [];
  for (const entry of await readdir(folder, { withFileTypes: true })) {
    const full = path.join(folder, entry.name);
    if (entry.isDirectory()) files.push(...(await filesBelow(full, `${prefix}${entry.name}/`)));
    else files.push({ path: `${prefix}${entry.name}`, base64: (await readFile(full)).toString("base64") });
  }
  return files;
}

// Into the site's storage where the page keeps its archive, as a page of an earlier visit left it.
function writeIntoStorage(files) {
  return (async () => {
    let root = await navigator.storage.getDirectory();
    for (const name of ["yaro", "archive"]) root = await root.getDirectoryHandle(name, { create: true });
    for (const file of files) {
      const parts = file.path.split("/");
      const name = parts.pop();
      let folder = root;
      for (const part of parts) folder = await folder.getDirectoryHandle(part, { create: true });
      const writable = await (await folder.getFileHandle(name, { create: true })).createWritable();
      await writable.write(Uint8Array.from(atob(file.base64), (c) => c.charCodeAt(0)));
      await writable.close();
    }
  })();
}

// From the click to the frame that paints the list with all its lines.
function timeTauchbuch(lineCount) {
  return new Promise((resolve) => {
    const control = [...document.querySelectorAll("button")].find((b) => b.textContent === "Tauchbuch…");
    const start = performance.now();
    control.click();
    const look = () => {
      const list = document.querySelector('[role=listbox][aria-label="Tauchbuch"]');
      if (list !== null && list.isConnected && list.children.length === lineCount) {
        requestAnimationFrame(() => resolve(performance.now() - start));
      } else {
        requestAnimationFrame(look);
      }
    };
    requestAnimationFrame(look);
  });
}

const scratch = await mkdtemp(path.join(os.tmpdir(), "yaro-web-tauchbuch-"));
let session;
try {
  const dives = Number(execFileSync(diverArchive, [scratch], { encoding: "utf8" }).trim());
  const files = await filesBelow(path.join(scratch, "yaro/archive"));
  session = await WebTestSession.start();
  const view = await session.open({ fixedTime: null });
  await view.ready();
  await view.page.evaluate(writeIntoStorage, files);
  const times = [];
  for (let run = 0; run < runs; run += 1) {
    await view.page.reload();
    await view.ready();
    await view.page.waitForFunction(() => document.body.dataset.archive === "loaded", null, { timeout: 60000 });
    times.push(await view.page.evaluate(timeTauchbuch, dives));
    const lines = await view.listLines("Tauchbuch");
    if (lines.length !== dives) throw new Error(`the Tauchbuch shows ${lines.length} lines, not ${dives}`);
  }
  times.sort((a, b) => a - b);
  const median = times.length % 2 ? times[(times.length - 1) / 2] : (times[times.length / 2 - 1] + times[times.length / 2]) / 2;
  const met = times.every((time) => time < kGoalMs);
  const meeting = times.filter((time) => time < kGoalMs).length;
  console.log(["RESULT", `Tauchbuch in the page (Chromium) of 1,000 downloads, ${dives} dives: click to every line painted, ms`,
    times.length, times[0].toFixed(1), median.toFixed(1), times.at(-1).toFixed(1), "< 1000 ms",
    met ? "met" : `${median < kGoalMs ? "median met" : "missed"}, ${meeting} of ${times.length} runs`].join("\t"));
  await view.close();
} finally {
  await session?.stop();
  await rm(scratch, { recursive: true, force: true });
}
