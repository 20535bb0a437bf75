// The page: the start with its options, a download from the port or a file opened, the list,
// the files saved, and back to the start.
import { ArchiveStore, keepStorage, storageFill } from "./archive_store";
import type { StorageFill } from "./archive_store";
import { archiveSection } from "./archive_section";
import { isFailure, loadCore } from "./core";
import type { CoreText, Failure, Outcome, Transfer, TransferOptions, YaroCore } from "./core";
import { languageOf, readChoices, saveChoices } from "./choices";
import type { Choices } from "./choices";
import { DiveListDialog } from "./dive_list_dialog";
import { button, element, setPageState } from "./dom";
import { receiveImage } from "./download";
import { showAboutBox, showDisclaimer } from "./information_dialogs";
import { showMessage } from "./message_box";
import pageTexts from "./page_texts.js";
import { showFilesView } from "./files_view";
import { transferOfFile } from "./open_file";
import { warmUpForTheList } from "./warm_up";
import { saveFile } from "./save_files";
import { coreText, marked, page, pageFilled, sentence, setLanguage, tr, withoutMnemonic } from "./texts";
import type { Language } from "./texts";
import { webSerial } from "./web_serial";
import type { SerialPort } from "./web_serial";

const choices: Choices = readChoices();
const main = document.getElementById("page") as HTMLElement;
let grantedPorts: SerialPort[] = [];
let reuseGrantedPort = true;
let busy = false;
// The archive's copy in the browser's storage, loaded into the module at the start.
let archive: Promise<ArchiveStore | null> | null = null;
// What the diver should know of the browser's storage, shown on the start page.
let storageRefused = false;
let storage: StorageFill | null = null;

// The decimal separator of the browser's language, as the desktop takes the system's: a comma
// where it writes one, a point otherwise. Kept for each language: a language's first number format
// takes Chromium about 10 ms.
const decimalSeparators = new Map<string, string>();
function decimalSeparator(): string {
  const language = navigator.language;
  let separator = decimalSeparators.get(language);
  if (separator === undefined) {
    const parts = new Intl.NumberFormat(language).formatToParts(1.5);
    separator = parts.find((part) => part.type === "decimal")?.value === "," ? "," : ".";
    decimalSeparators.set(language, separator);
  }
  return separator;
}

function options(): TransferOptions {
  return { uddf: choices.uddf, onlyNew: choices.onlyNew, keepDownloads: choices.keepDownloads };
}

function reasonOf(error: unknown): string {
  return error instanceof Error ? error.message : String(error);
}

// The core with the archive the browser keeps loaded into it.
async function core(): Promise<YaroCore | null> {
  let yaro: YaroCore;
  try {
    yaro = await loadCore();
  } catch (error) {
    await showMessage(pageFilled(pageTexts.coreNotLoaded, reasonOf(error)));
    return null;
  }
  archive ??= ArchiveStore.open(yaro).then((store) => {
    document.body.dataset.archive = "loaded";
    return store;
  }, async (error: unknown) => {
    document.body.dataset.archive = "failed";
    await showMessage(pageFilled(pageTexts.archiveNotLoaded, reasonOf(error)));
    return null;
  });
  await archive;
  return yaro;
}

// What the last calls wrote into the module's archive, in the browser's storage before the page
// goes on; the diver is told when it cannot be, and when the storage is nearly full.
async function keepArchive(yaro: YaroCore): Promise<void> {
  const store = await archive;
  if (store === null) return;
  try {
    await store.mirror(yaro);
  } catch (error) {
    await showMessage(pageFilled(pageTexts.archiveNotWritten, reasonOf(error)));
  }
  await noteStorageFill();
}

async function noteStorageFill(): Promise<void> {
  storage = await storageFill().catch(() => null);
  showStorageNotes();
}

// In the language chosen now.
function showStorageNotes(): void {
  const notes: string[] = [];
  if (storageRefused) notes.push(page(pageTexts.persistRefused));
  if (storage?.nearlyFull === true) {
    notes.push(pageFilled(pageTexts.storageNearlyFull, (storage.usage / 1e6).toFixed(1), (storage.quota / 1e6).toFixed(1)));
  }
  document.getElementById("storage-notes")?.replaceChildren(...notes.map((note) => element("p", { class: "storage-note" }, note)));
}

function checkbox(label: string, checked: boolean, changed: (checked: boolean) => void): HTMLLabelElement {
  const box = element("input", { type: "checkbox", checked });
  box.addEventListener("change", () => changed(box.checked));
  return element("label", { class: "choice" }, box, label);
}

function pageHeader(): HTMLElement {
  return element("header", {}, element("h1", {}, tr("MainWindow", "YARO")), element("p", { class: "title" }, tr("MainWindow", "Quenmar")));
}

function showStart(): void {
  busy = false;
  const serial = webSerial();
  // Without Web Serial the button stays reachable and says why it cannot download.
  const transferButton = button(tr("MainWindow", "Datentransfer starten"),
    () => void (serial === null ? showMessage(page(pageTexts.noWebSerial)) : download()),
    { class: "default", "aria-disabled": serial === null ? "true" : false, "aria-describedby": serial === null ? "no-web-serial" : false });
  const fileInput = element("input", { type: "file", accept: ".bin,.img,.uddf,application/octet-stream", hidden: true, tabindex: "-1" });
  fileInput.addEventListener("change", () => {
    const file = fileInput.files?.[0];
    if (file !== undefined) void openFile(file);
  });
  const languageSelect = element("select", { id: "language" },
    element("option", { value: "de", selected: languageOf(choices) === "de" }, "Deutsch"),
    element("option", { value: "en", selected: languageOf(choices) === "en" }, "English"));
  languageSelect.addEventListener("change", () => {
    choices.language = languageSelect.value as Language;
    saveChoices(choices);
    setLanguage(choices.language);
    showStart();
    document.getElementById("language")?.focus();
  });
  const portArea = element("div", { class: "port-area" });
  const download_ = element("section", { class: "download", "aria-label": tr("ProgressWindow", "Datenübertragung") },
    element("p", {}, tr("MainWindow", "Bitte beenden Sie alle Programme die auf die COM-Ports zugreifen !")),
    transferButton, portArea);
  if (serial === null) download_.append(element("p", { class: "no-web-serial", id: "no-web-serial", role: "note" }, page(pageTexts.noWebSerial)));
  main.replaceChildren(
    pageHeader(),
    download_,
    element("fieldset", { class: "options" }, element("legend", {}, page(pageTexts.options)),
      checkbox(withoutMnemonic(tr("MainWindow", "Zusätzlich als &UDDF speichern")), choices.uddf, (checked) => {
        choices.uddf = checked;
        saveChoices(choices);
      }),
      checkbox(withoutMnemonic(tr("MainWindow", "Nur &neue Tauchgänge speichern")), choices.onlyNew, (checked) => {
        choices.onlyNew = checked;
        saveChoices(choices);
      }),
      checkbox(withoutMnemonic(tr("MainWindow", "Übertragungen &archivieren")), choices.keepDownloads, (checked) => {
        choices.keepDownloads = checked;
        saveChoices(choices);
      })),
    element("section", { class: "open-file" },
      button(page(pageTexts.openFile), () => fileInput.click()), fileInput, element("p", {}, page(pageTexts.dropHint))),
    archiveSection({
      core,
      keepArchive,
      busy: () => busy,
      setBusy: (value) => { busy = value; },
      decimalSeparator,
      openArchived: (yaro, transfer) => void showTransfer(yaro, transfer),
      options,
      showStart,
    }),
    element("div", { id: "storage-notes", role: "status" }),
    element("footer", {},
      element("label", { for: "language" }, page(pageTexts.language)), languageSelect,
      button(withoutMnemonic(tr("MainWindow", "&Info")), () => void showAboutBox()),
      button(withoutMnemonic(tr("MainWindow", "&Haftungsausschluß")), () => void showDisclaimer())));
  if (serial !== null) void offerGrantedPort(serial, portArea);
  showStorageNotes();
  setPageState("start");
  transferButton.focus();
}

// A port the diver gave the page before is offered again; the chooser comes otherwise.
async function offerGrantedPort(serial: NonNullable<ReturnType<typeof webSerial>>, area: HTMLElement): Promise<void> {
  grantedPorts = await serial.getPorts().catch(() => []);
  if (grantedPorts.length === 0 || !area.isConnected) return;
  area.replaceChildren(checkbox(page(pageTexts.reusePort), reuseGrantedPort, (checked) => {
    reuseGrantedPort = checked;
  }));
}

async function choosePort(): Promise<SerialPort | null> {
  const serial = webSerial()!;
  if (reuseGrantedPort && grantedPorts.length > 0) return grantedPorts[0];
  try {
    return await serial.requestPort();
  } catch (error) {
    // No port chosen in the browser's chooser, as the desktop's box says when none is picked.
    const texts = (await loadCore()).texts();
    const reason = error instanceof DOMException && error.name === "NotFoundError" ? "" : `\n${error instanceof Error ? error.message : String(error)}`;
    await showMessage(coreText(texts.noPort ?? marked("Bitte COM-Port auswählen !")) + reason);
    return null;
  }
}

async function download(): Promise<void> {
  if (busy) return;
  busy = true;
  const yaro = await core();
  const port = yaro === null ? null : await choosePort();
  if (yaro === null || port === null) {
    showStart();
    return;
  }
  setPageState("receiving");
  const texts = yaro.texts();
  const result = await receiveImage(yaro, port);
  // The reception is over: the start is back beneath a box that tells why.
  switch (result.end) {
    case "PortNotOpened":
      showStart();
      await showMessage(`${coreText(texts.portBusy)}\n${sentence(result.reason)}`);
      return;
    case "Failed":
      // Why the line broke off, and what the diver can do about it.
      showStart();
      await showMessage(`${coreText(texts.communication)}\n${sentence(result.reason)}\n` +
        tr("yaro::MainWindow", "Kabel und Tauchcomputer prüfen, dann die Übertragung neu starten."));
      return;
    case "Cancelled":
      showStart();
      return;
    case "Received": {
      const transfer = yaro.transferOfReception(result.reception, result.transferTime, options());
      result.reception.delete();
      await showTransfer(yaro, transfer);
    }
  }
}

async function openFile(file: File): Promise<void> {
  if (busy) return;
  busy = true;
  const yaro = await core();
  const transfer = yaro === null ? null : await transferOfFile(yaro, file, options());
  if (yaro === null || transfer === null) {
    showStart();
    return;
  }
  await showTransfer(yaro, transfer);
}

async function showTransfer(yaro: YaroCore, made: Transfer | Failure): Promise<void> {
  if (isFailure(made)) {
    await backToStartWith(made);
    return;
  }
  const transfer = made;
  const started = transfer.start();
  // A received image is in the browser's storage before the diver sees its list.
  await keepArchive(yaro);
  if (isFailure(started) || started.outcome !== null) {
    transfer.delete();
    await backToStartWith(isFailure(started) ? started : started.outcome?.message ?? null);
    return;
  }
  const dialog = new DiveListDialog(transfer, yaro.texts(), decimalSeparator(), {
    accepted: () => void accepted(yaro, transfer),
    cancelled: () => {
      transfer.finish(false);
      transfer.delete();
      void keepArchive(yaro);
      showStart();
    },
    failed: (error) => {
      transfer.delete();
      void backToStartWith({ error });
    },
  });
  if (dialog.show()) setPageState("list");
}

async function tell(message: CoreText | null): Promise<void> {
  if (message !== null) await showMessage(coreText(message));
}

// The start again, beneath the message of how the transfer ended or of its error, which the box
// ends as a sentence as the desktop's error box does.
async function backToStartWith(ending: CoreText | Failure | null): Promise<void> {
  showStart();
  if (ending !== null && isFailure(ending)) await showMessage(sentence(coreText(ending.error)));
  else await tell(ending);
}

// Within the diver's OK: the files are made, and the logbook's save dialog opens at once.
async function accepted(yaro: YaroCore, transfer: Transfer): Promise<void> {
  const outcome: Outcome | Failure = transfer.finish(true);
  transfer.delete();
  const kept = keepArchive(yaro);
  if (isFailure(outcome)) {
    await backToStartWith(outcome);
    return;
  }
  const [logbook, ...others] = outcome.files;
  if (logbook === undefined) {
    await backToStartWith(outcome.message);
    return;
  }
  const saving = saveFile(logbook);
  const view = showFilesView(main, pageHeader(), logbook, others, showStart);
  view.report(logbook, await saving);
  await kept;
  await tell(outcome.message);
}

function listenForFilesDropped(): void {
  document.addEventListener("dragover", (event) => {
    event.preventDefault();
  });
  document.addEventListener("drop", (event) => {
    event.preventDefault();
    const file = event.dataTransfer?.files[0];
    if (file !== undefined && document.body.dataset.state === "start" && !busy) void openFile(file);
  });
}

// The page's files kept for working without a network (service_worker.ts).
function keepForOffline(): void {
  navigator.serviceWorker?.register("service_worker.js").catch(() => undefined);
}

async function start(): Promise<void> {
  keepForOffline();
  setLanguage(languageOf(choices));
  showStart();
  listenForFilesDropped();
  // The archive is loaded at once, and the browser asked once to keep the page's storage.
  void core().then(async (yaro) => {
    if (yaro === null) return;
    storageRefused = !(await keepStorage().catch(() => false));
    await noteStorageFill();
  });
  warmUpForTheList(decimalSeparator);
  if (!choices.disclaimerShown) {
    await showDisclaimer();
    choices.disclaimerShown = true;
    saveChoices(choices);
    document.querySelector<HTMLButtonElement>("button.default")?.focus();
  }
}

void start();
