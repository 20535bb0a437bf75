// The page served by ./scripts/web and opened in Debian's Chromium, headless: one server and one
// browser for a test file, a context of its own for each test, with the files the page saves
// caught as downloads (or by a stubbed save picker) and its console collected.
import { spawn } from "node:child_process";
import { existsSync } from "node:fs";
import { mkdtemp, readFile, rm } from "node:fs/promises";
import net from "node:net";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { chromium } from "playwright-core";

import { addNoWebSerial, addTestSerialPort, serialRecord } from "./test_serial_port.js";

export const projectRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../../..");
const kChromium = process.env.YARO_CHROMIUM ?? "/usr/bin/chromium";

// The time the tests' transfers take place at, on the PC's clock in Berlin.
export const kTransferTime = {
  cli: "2026-12-22 10:15:00",
  fileStem: "2026-12-22_10-15-00",
};
export const kTimeZone = "Europe/Berlin";

async function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.unref();
    server.on("error", reject);
    server.listen(0, "127.0.0.1", () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// ./scripts/web --port N, until it prints the address it serves.
async function startServer() {
  if (!existsSync(path.join(projectRoot, "build/web/index.html"))) {
    throw new Error("build/web/index.html is missing: build the page with ./scripts/web --build-only");
  }
  const port = await freePort();
  const child = spawn(path.join(projectRoot, "scripts/web"), ["--port", String(port)], {
    cwd: projectRoot,
    stdio: ["ignore", "pipe", "pipe"],
    detached: true,
  });
  let output = "";
  const address = await new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`./scripts/web printed no address:\n${output}`)),
      120000);
    const look = (data) => {
      output += data;
      const match = output.match(new RegExp(`https?://(localhost|127\\.0\\.0\\.1):${port}\\S*`));
      if (match) {
        clearTimeout(timer);
        resolve(match[0]);
      }
    };
    child.stdout.on("data", look);
    child.stderr.on("data", look);
    child.on("exit", (code) => {
      clearTimeout(timer);
      reject(new Error(`./scripts/web ended (${code}) before serving:\n${output}`));
    });
  });
  // A test process ended from outside takes its server along.
  const endServer = () => {
    try {
      process.kill(-child.pid, "SIGTERM");
    } catch {
      // already gone
    }
  };
  process.on("exit", endServer);
  for (const signal of ["SIGINT", "SIGTERM"]) {
    process.once(signal, () => {
      endServer();
      process.exit(1);
    });
  }
  return {
    address: address.replace(/\/?$/, "/"),
    async stop() {
      if (child.exitCode !== null) return;
      const ended = new Promise((resolve) => child.on("exit", resolve));
      process.kill(-child.pid, "SIGTERM");
      await ended;
    },
  };
}

// Chromium in a profile and HOME of its own, so that an unwritable HOME does not matter. Root
// cannot have the sandbox; an ordinary user has it where the system allows user namespaces, and
// is told when it does not.
async function launchBrowser() {
  const home = await mkdtemp(path.join(os.tmpdir(), "yaro-web-home-"));
  const launch = (chromiumSandbox) => chromium.launch({
    executablePath: kChromium,
    headless: true,
    chromiumSandbox,
    env: { ...process.env, HOME: home, XDG_CONFIG_HOME: path.join(home, "config"),
      XDG_CACHE_HOME: path.join(home, "cache") },
  });
  let browser;
  if (process.getuid?.() === 0) {
    browser = await launch(false);
  } else {
    browser = await launch(true).catch(async (error) => {
      console.error(`Chromium does not start in its sandbox here, so it runs without: ${
        error.message.split("\n")[0]}`);
      return launch(false);
    });
  }
  return {
    browser,
    async close() {
      await browser.close();
      await rm(home, { recursive: true, force: true });
    },
  };
}

// Files arrive as downloads unless a test keeps a save picker, which then captures the bytes.
function withoutSavePicker() {
  delete window.showSaveFilePicker;
  delete Window.prototype.showSaveFilePicker;
}

function stubbedSavePicker() {
  window.__savedFiles = [];
  window.showSaveFilePicker = async (options) => {
    const file = { suggestedName: options?.suggestedName ?? null, types: options?.types ?? null,
      bytes: [] };
    return {
      kind: "file",
      name: file.suggestedName,
      async createWritable() {
        const parts = [];
        const bytesOf = async (data) => {
          if (data && data.type === "write") data = data.data;
          if (data instanceof Blob) return new Uint8Array(await data.arrayBuffer());
          if (typeof data === "string") return new TextEncoder().encode(data);
          if (ArrayBuffer.isView(data)) {
            return new Uint8Array(data.buffer, data.byteOffset, data.byteLength).slice();
          }
          return new Uint8Array(data);
        };
        return {
          async write(data) {
            parts.push(await bytesOf(data));
          },
          async close() {
            file.bytes = parts.flatMap((part) => Array.from(part));
            window.__savedFiles.push(file);
          },
          async abort() {},
        };
      },
    };
  };
}

// The PC's clock, which the page reads through Date only, stands still at a local time of the
// page's time zone, "YYYY-MM-DD HH:MM:SS"; the page's timers and performance.now run as usual. A
// later one wins over an earlier one.
export function fixedLocalDate(time) {
  const [date, clock] = time.split(" ");
  const [year, month, day] = date.split("-").map(Number);
  const [hour, minute, second] = clock.split(":").map(Number);
  const NativeDate = Object.getPrototypeOf(new Date()).constructor;
  const fixedMs = new NativeDate(year, month - 1, day, hour, minute, second).getTime();
  window.Date = new Proxy(NativeDate, {
    construct(target, args, newTarget) {
      return Reflect.construct(target, args.length === 0 ? [fixedMs] : args, newTarget);
    },
    apply() {
      return new NativeDate(fixedMs).toString();
    },
    get(target, key, receiver) {
      return key === "now" ? () => fixedMs : Reflect.get(target, key, receiver);
    },
  });
}

export class WebTestSession {
  static async start() {
    const session = new WebTestSession();
    session.server = await startServer();
    try {
      session.chromium = await launchBrowser();
    } catch (error) {
      await session.server.stop();
      throw error;
    }
    return session;
  }

  async stop() {
    await this.chromium?.close();
    await this.server?.stop();
  }

  // A page with the given test port (or none, or no Web Serial at all).
  // initScript: [function, argument] of a caller's own, run before the page's scripts too.
  async open({ serial = {}, webSerial = true, locale = "de-DE", savePicker = false,
    fixedTime = kTransferTime.cli, initScript = null } = {}) {
    const downloadDir = await mkdtemp(path.join(os.tmpdir(), "yaro-web-downloads-"));
    const context = await this.chromium.browser.newContext({
      locale,
      timezoneId: kTimeZone,
      acceptDownloads: true,
    });
    await context.addInitScript(savePicker ? stubbedSavePicker : withoutSavePicker);
    if (webSerial) {
      await addTestSerialPort(context, serial);
    } else {
      await addNoWebSerial(context);
    }
    if (fixedTime) {
      await context.addInitScript(fixedLocalDate, fixedTime);
    }
    if (initScript) {
      await context.addInitScript(...initScript);
    }
    const page = await context.newPage();
    const problems = [];
    page.on("console", (message) => {
      if (message.type() === "error") {
        problems.push(`console: ${message.text()} (${message.location().url})`);
      }
    });
    page.on("pageerror", (error) => problems.push(`page error: ${error.message}`));
    page.on("requestfailed", (request) =>
      problems.push(`request failed: ${request.url()} ${request.failure()?.errorText}`));
    const view = new PageView(page, context, downloadDir, problems);
    await page.goto(this.server.address);
    return view;
  }
}

// One page under test and what it did.
export class PageView {
  constructor(page, context, downloadDir, problems) {
    this.page = page;
    this.context = context;
    this.downloadDir = downloadDir;
    this.problems = problems;
  }

  async close() {
    await this.context.close();
    await rm(this.downloadDir, { recursive: true, force: true });
  }

  state() {
    return this.page.evaluate(() => document.body.dataset.state ?? null);
  }

  // On a timeout, says where the page stood and what went wrong in it.
  async waitForState(state, timeout = 20000) {
    try {
      await this.page.waitForFunction((wanted) => document.body.dataset.state === wanted, state,
        { timeout });
    } catch (error) {
      const now = await this.state().catch(() => "unknown");
      error.message = `state "${state}" not reached (it is "${now}"): ${error.message}` +
        (this.problems.length ? `\nin the page: ${this.problems.join("\n")}` : "");
      throw error;
    }
  }

  // Ready for the diver: the start state, the first start's disclaimer acknowledged.
  async ready() {
    await this.waitForState("start");
    const disclaimer = this.page.getByRole("dialog", { name: /Haftungsausschluß|Disclaimer/ });
    if (await disclaimer.isVisible()) {
      await disclaimer.getByRole("button", { name: "OK" }).click();
      await disclaimer.waitFor({ state: "hidden" });
    }
  }

  button(name) {
    return this.page.getByRole("button", { name, exact: true });
  }

  diveList(name = "Tauchgänge") {
    return this.page.getByRole("listbox", { name, exact: true });
  }

  async listLines(name) {
    return this.diveList(name).getByRole("option").allTextContents();
  }

  option(lineStart, name) {
    return this.diveList(name).getByRole("option").filter({ hasText: lineStart });
  }

  // The message box shown now, with its text.
  async alertText(timeout = 10000) {
    const alert = this.page.getByRole("alertdialog");
    await alert.waitFor({ state: "visible", timeout });
    return alert.innerText();
  }

  // The message box's OK, then back to the start, as the desktop's main window.
  async acknowledgeAlert() {
    const alert = this.page.getByRole("alertdialog");
    await alert.getByRole("button", { name: "OK" }).click();
    await alert.waitFor({ state: "hidden" });
    await this.waitForState("start", 5000);
  }

  async alertCount() {
    return this.page.getByRole("alertdialog").count();
  }

  // Runs the action and returns the download it starts: its name and bytes.
  async download(action) {
    const [download] = await Promise.all([this.page.waitForEvent("download"), action()]);
    const file = path.join(this.downloadDir, download.suggestedFilename());
    await download.saveAs(file);
    return { name: download.suggestedFilename(), path: file, bytes: await readFile(file) };
  }

  // The diver's way to the list: the UDDF choice as asked, then the start button.
  async receiveToTheList({ uddf = false, start = "Datentransfer starten",
    uddfChoice = /UDDF/ } = {}) {
    await this.ready();
    const choice = this.page.getByRole("checkbox", { name: uddfChoice });
    if (uddf) await choice.check();
    await this.button(start).click();
    await this.waitForState("list");
  }

  savedFiles() {
    return this.page.evaluate(() => window.__savedFiles);
  }

  serial() {
    return serialRecord(this.page);
  }
}

// The calls a page may make of the port, and how it must open it.
export const kAllowedSerialCalls = new Set(["serial.requestPort", "serial.getPorts",
  "serial.addEventListener", "serial.removeEventListener", "port.addEventListener",
  "port.removeEventListener", "port.open", "port.setSignals", "port.readable",
  "readable.getReader", "reader.read", "reader.cancel", "reader.releaseLock", "port.close"]);
export const kOpenOptions = { baudRate: 19200, dataBits: 8, stopBits: 1, parity: "none",
  flowControl: "none" };
export const kSignals = { dataTerminalReady: true, requestToSend: false };
