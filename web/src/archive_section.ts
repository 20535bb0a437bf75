// The start page's archive controls: "Tauchbuch…", "Archivierte Übertragung öffnen…", "Archiv
// sichern…" and "Archiv einlesen…" (a folder, or a .zip), each through the module, with what it
// wrote into the archive kept in the browser's storage afterwards.
import { chooseArchivedDownload } from "./archived_download_choice";
import { directoryPicker, filesOfFolderInput, filesOfPickedFolder, filesOfZip, importFiles, kZipName, saveArchive } from "./archive_exchange";
import { isFailure } from "./core";
import type { Failure, Transfer, TransferOptions, YaroCore } from "./core";
import type { ArchiveFileIn } from "./yaro_core";
import { button, element } from "./dom";
import { HistoryDialog } from "./history_dialog";
import { showMessage } from "./message_box";
import pageTexts from "./page_texts.js";
import { saveFile } from "./save_files";
import { coreText, page, pageFilled, sentence, tr, withoutMnemonic } from "./texts";

export type ArchiveSectionNeeds = {
  core(): Promise<YaroCore | null>;
  keepArchive(yaro: YaroCore): Promise<void>;
  busy(): boolean;
  setBusy(busy: boolean): void;
  decimalSeparator(): string;
  options(): TransferOptions;
  openArchived(yaro: YaroCore, transfer: Transfer | Failure): void;
  showStart(): void;
};

function reasonOf(error: unknown): string {
  return error instanceof Error ? error.message : String(error);
}

export function archiveSection(needs: ArchiveSectionNeeds): HTMLElement {
  // Each action runs alone, as a download does, and ends back at the start.
  const alone = (action: (yaro: YaroCore) => Promise<void>) => async (): Promise<void> => {
    if (needs.busy()) return;
    needs.setBusy(true);
    const yaro = await needs.core();
    try {
      if (yaro !== null) await action(yaro);
    } finally {
      needs.setBusy(false);
    }
  };

  const showHistory = alone(async (yaro) => {
    const history = yaro.history();
    await needs.keepArchive(yaro);
    if (isFailure(history)) {
      await showMessage(sentence(coreText(history.error)));
      return;
    }
    await new Promise<void>((resolve) => {
      new HistoryDialog(history, yaro.texts(), needs.decimalSeparator(), "tauchbuch", {
        closed: resolve,
        saved: (saved) => void showMessage(saved.report),
        failed: (message) => void showMessage(sentence(coreText(message))),
      }).show();
    });
  });

  const openArchived = async (): Promise<void> => {
    if (needs.busy()) return;
    needs.setBusy(true);
    const yaro = await needs.core();
    if (yaro === null) {
      needs.showStart();
      return;
    }
    const chosen = await chooseArchivedDownload(yaro);
    await needs.keepArchive(yaro);
    if (chosen === null || "problem" in chosen) {
      needs.showStart();
      if (chosen !== null) await showMessage(chosen.problem);
      return;
    }
    needs.openArchived(yaro, yaro.transferOfArchivedDownload(chosen.path, needs.options(), chosen.applyMerges));
  };

  // Called within the click: the folder picker (or the download) comes from it.
  const saveTheArchive = async (): Promise<void> => {
    if (needs.busy()) return;
    const yaro = await needs.core();
    if (yaro === null) return;
    const saved = await saveArchive(yaro);
    if (saved === null) return;
    if ("problem" in saved) await showMessage(pageFilled(pageTexts.archiveNotSaved, saved.problem));
    else if ("folder" in saved) await showMessage(pageFilled(pageTexts.archiveSavedInFolder, saved.folder));
    else {
      const result = await saveFile({ name: kZipName, bytes: saved.zip });
      await showMessage(result.saved && !("showSaveFilePicker" in window) ? pageFilled(pageTexts.archiveSavedAsZip, kZipName) : result.report);
    }
  };

  const importFrom = (name: string, read: () => Promise<ArchiveFileIn[]>) => alone(async (yaro) => {
    let files: ArchiveFileIn[];
    try {
      files = await read();
    } catch (error) {
      await showMessage(pageFilled(pageTexts.archiveNotImported, name, reasonOf(error)));
      return;
    }
    const result = importFiles(yaro, files, name);
    await needs.keepArchive(yaro);
    if ("problem" in result) {
      await showMessage(pageFilled(pageTexts.archiveNotImported, name, result.problem));
      return;
    }
    const told = [pageFilled(pageTexts.archiveImported, name, String(result.taken.length), String(result.alreadyThere)),
      ...result.leftOut.map(coreText)];
    await showMessage(told.join("\n"));
  });

  const folderInput = element("input", { type: "file", webkitdirectory: true, hidden: true, tabindex: "-1" });
  folderInput.addEventListener("change", () => {
    const list = Array.from(folderInput.files ?? []);
    if (list.length === 0) return;
    const name = list[0]!.webkitRelativePath.split("/")[0] ?? "";
    void importFrom(name, async () => (await filesOfFolderInput(list)).files)();
    // The same folder picked again must change the input again.
    folderInput.value = "";
  });
  const zipInput = element("input", { type: "file", accept: ".zip,application/zip", hidden: true, tabindex: "-1" });
  zipInput.addEventListener("change", () => {
    const file = zipInput.files?.[0];
    if (file !== undefined) void importFrom(file.name, () => filesOfZip(file))();
    zipInput.value = "";
  });
  const importFolder = (): void => {
    const picker = directoryPicker();
    if (picker === null) {
      folderInput.click();
      return;
    }
    picker({ mode: "read", id: "yaro-archive" }).then((folder) =>
      importFrom(folder.name, () => filesOfPickedFolder(folder))(), () => undefined);
  };

  return element("section", { class: "archive", "aria-label": page(pageTexts.archive) },
    element("h2", {}, page(pageTexts.archive)),
    element("div", { class: "archive-buttons" },
      button(withoutMnemonic(tr("MainWindow", "&Tauchbuch…")), () => void showHistory()),
      button(withoutMnemonic(tr("MainWindow", "Archivierte Übertragung ö&ffnen…")), () => void openArchived()),
      button(page(pageTexts.saveArchive), () => void saveTheArchive()),
      button(page(pageTexts.importArchive), importFolder),
      button(page(pageTexts.importZip), () => zipInput.click()),
      folderInput, zipInput),
    element("p", { class: "archive-hint" }, page(pageTexts.archiveHint)));
}
