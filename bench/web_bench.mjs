// The page in Chromium against its goals: first byte to the dive list shown with the test port at
// the line's own pace, against the 1.068 s the line takes for the image; the page's load from
// localhost to ready for the diver; the size of its scripts and WebAssembly. Prints a RESULT line
// for each, as the other benchmarks do. Run by ./scripts/bench in the release build's folder,
// after ./scripts/web --build-only and npm ci in tests/web.
//   node web_bench.mjs RUNS
import { readdir, readFile, stat } from "node:fs/promises";
import path from "node:path";

import { projectRoot, WebTestSession } from "../tests/web/support/harness.js";

const kLineSeconds = 2051 / 1920; // the image at 19200 baud 8N1

const runs = Number(process.argv[2] ?? 10);
if (!Number.isInteger(runs) || runs < 1) {
  console.error("Aufruf: web_bench.mjs RUNS");
  process.exit(2);
}

function summarize(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const n = sorted.length;
  const median = n % 2 ? sorted[(n - 1) / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
  return { values: sorted, min: sorted[0], median, max: sorted[n - 1] };
}

// "met" when every run meets the goal; otherwise how many did, as bench/summary.h says it.
function verdict(summary, holds) {
  const meeting = summary.values.filter(holds).length;
  if (meeting === summary.values.length) return "met";
  return `${holds(summary.median) ? "median met" : "missed"}, ${meeting} of ${summary.values.length} runs`;
}

let missed = false;
function result(figure, values, digits, goal) {
  const summary = summarize(values);
  const text = (value) => value.toFixed(digits);
  const fields = ["RESULT", figure, summary.values.length, text(summary.min), text(summary.median),
    text(summary.max), goal?.text ?? "", goal ? verdict(summary, goal.holds) : ""];
  console.log(fields.join("\t"));
  if (goal && !goal.holds(summary.median)) missed = true;
}

// When the page's state first becomes the given one, on the page's own clock, taken in the frame
// that paints it.
function stateTimer(wanted) {
  window.__stateShownAt = null;
  const observer = new MutationObserver(() => {
    if (document.body?.dataset.state !== wanted || window.__stateShownAt !== null) return;
    window.__stateShownAt = -1;
    requestAnimationFrame(() => {
      window.__stateShownAt = performance.now();
    });
  });
  observer.observe(document, { attributes: true, subtree: true, attributeFilter: ["data-state"] });
}

async function firstByteToList(session, image) {
  const view = await session.open({ serial: { image, speed: 1, noise: 0 }, fixedTime: null,
    initScript: [stateTimer, "list"] });
  try {
    await view.ready();
    await view.button("Datentransfer starten").click();
    await view.waitForState("list");
    await view.page.waitForFunction(() => window.__stateShownAt > 0);
    const { shown, first } = await view.page.evaluate(() => ({ shown: window.__stateShownAt,
      first: window.__testSerial.firstByteAt }));
    return (shown - first) / 1000 / kLineSeconds;
  } finally {
    await view.close();
  }
}

// From the navigation's start (the page's time origin) to the start state painted, a fresh
// context each time, so nothing comes from a cache.
async function loadToReady(session) {
  const view = await session.open({ serial: {}, fixedTime: null,
    initScript: [stateTimer, "start"] });
  try {
    await view.page.waitForFunction(() => window.__stateShownAt > 0);
    return await view.page.evaluate(() => window.__stateShownAt);
  } finally {
    await view.close();
  }
}

async function pageCodeBytes() {
  const folder = path.join(projectRoot, "build/web");
  let bytes = 0;
  for (const name of await readdir(folder)) {
    if (/\.(m?js|wasm)$/.test(name)) bytes += (await stat(path.join(folder, name))).size;
  }
  return bytes;
}

const image = await readFile(path.join(projectRoot, "tools/sample/sample.img"));
const session = await WebTestSession.start();
try {
  const transfers = [];
  const loads = [];
  for (let run = 0; run < runs; ++run) {
    transfers.push(await firstByteToList(session, image));
    loads.push(await loadToReady(session));
  }
  result("Page in Chromium against the wire: first byte to the dive list painted / 1.068 s",
    transfers, 4, { text: "<= 1.01", holds: (value) => value <= 1.01 });
  result("Page load from localhost to ready (start state painted), fresh context, ms", loads, 1,
    { text: "< 300", holds: (value) => value < 300 });
  result("Page's scripts and WebAssembly (build/web/*.js, *.wasm), uncompressed, KB",
    [(await pageCodeBytes()) / 1000], 1, { text: "< 500", holds: (value) => value < 500 });
} finally {
  await session.stop();
}
process.exit(missed ? 1 : 0);
