// After OK: where each file the transfer made went, a button for each that needs a click of its
// own (a browser opens one save dialog per click), and how a logbook program takes them in.
import { button, element, setPageState } from "./dom";
import pageTexts from "./page_texts.js";
import { saveFile } from "./save_files";
import type { MadeFile, Saved } from "./save_files";
import { page, pageFilled, tr, withoutMnemonic } from "./texts";

export type FilesView = { report(file: MadeFile, saved: Saved): void };

export function showFilesView(main: HTMLElement, header: HTMLElement, logbook: MadeFile, others: MadeFile[], backToStart: () => void): FilesView {
  const reports = new Map<MadeFile, HTMLParagraphElement>();
  const area = element("section", { class: "done", "aria-live": "polite" });
  const buttons = element("div", { class: "buttons" });
  const report = (file: MadeFile, saved: Saved): void => {
    reports.get(file)!.textContent = saved.report;
    if (file === logbook) saveAgain.hidden = saved.saved;
  };
  const saveAgain = button(page(pageTexts.saveLogbook), () => void saveFile(logbook).then((saved) => report(logbook, saved)), { hidden: true });
  buttons.append(saveAgain);
  for (const file of others) {
    buttons.append(button(withoutMnemonic(tr("LogbookWindow", "Als UDDF speichern…")), () => void saveFile(file).then((saved) => report(file, saved))));
  }
  buttons.append(button(page(pageTexts.backToStart), backToStart));
  for (const file of [logbook, ...others]) {
    // Until its save dialog or download is done, a file is not saved.
    const line = element("p", {}, file === logbook ? "" : pageFilled(pageTexts.notSaved, file.name));
    reports.set(file, line);
    area.append(line);
  }
  area.append(element("p", {}, page(pageTexts.howToImport)), buttons);
  main.replaceChildren(header, area);
  setPageState("done");
  buttons.querySelector<HTMLButtonElement>("button:not([hidden])")?.focus();
  return { report };
}
