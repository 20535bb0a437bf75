// "Archivierte Übertragung öffnen…": the archive's downloads, newest first by their transfer time,
// one button each; then, where its record remembers merges, whether to make them again.
import { button, element, uniqueId } from "./dom";
import { isFailure } from "./core";
import type { DateTime, YaroCore } from "./core";
import type { ArchivedDownload } from "./yaro_core";
import pageTexts from "./page_texts.js";
import { coreText, page, tr, withoutMnemonic } from "./texts";

export type ChosenDownload = { path: string; applyMerges: boolean };

function two(value: number): string {
  return String(value).padStart(2, "0");
}

function timeText(time: DateTime): string {
  return `${two(time.day)}.${two(time.month)}.${time.year} ${two(time.hour)}:${two(time.minute)}:${two(time.second)}`;
}

function sortKey(time: DateTime): string {
  return `${String(time.year).padStart(4, "0")}${two(time.month)}${two(time.day)}${two(time.hour)}${two(time.minute)}${two(time.second)}`;
}

function ask<T>(title: string, body: Node[], buttons: [string, T][], cancel: T): Promise<T> {
  return new Promise((resolve) => {
    const titleId = uniqueId("question");
    const finish = (answer: T): void => {
      dialog.close();
      dialog.remove();
      resolve(answer);
    };
    const made = buttons.map(([text, answer]) => button(text, () => finish(answer)));
    const dialog = element("dialog", { "aria-labelledby": titleId, class: "question" },
      element("h2", { id: titleId }, title), ...body, element("div", { class: "buttons" }, ...made));
    dialog.addEventListener("cancel", (event) => {
      event.preventDefault();
      finish(cancel);
    });
    document.body.append(dialog);
    dialog.showModal();
    made[0]?.focus();
  });
}

// null when the diver cancels or the archive holds no download; an Error's message is the core's.
export async function chooseArchivedDownload(yaro: YaroCore): Promise<ChosenDownload | null | { problem: string }> {
  const paths = yaro.archivedDownloads();
  if (isFailure(paths)) return { problem: coreText(paths.error) };
  const downloads: { path: string; about: ArchivedDownload }[] = [];
  for (const path of paths) {
    const about = yaro.archivedDownload(path);
    if (!isFailure(about)) downloads.push({ path, about });
  }
  if (downloads.length === 0) return { problem: page(pageTexts.noArchivedDownload) };
  downloads.sort((a, b) => sortKey(b.about.time).localeCompare(sortKey(a.about.time)));
  const title = withoutMnemonic(tr("yaro::FileChoice", "Archivierte Übertragung öffnen"));
  const choices = element("div", { class: "choices", role: "group", "aria-label": title },
    ...downloads.map(({ path, about }) => button(`${timeText(about.time)}  ${path}`, () => chosen(path))));
  let chosen: (path: string) => void = () => undefined;
  const picked = await new Promise<string | null>((resolve) => {
    const titleId = uniqueId("question");
    const dialog = element("dialog", { "aria-labelledby": titleId, class: "question archived-downloads" },
      element("h2", { id: titleId }, title), choices,
      element("div", { class: "buttons" }, button(tr("DiveListDialog", "Abbruch"), () => finish(null))));
    const finish = (answer: string | null): void => {
      dialog.close();
      dialog.remove();
      resolve(answer);
    };
    chosen = finish;
    dialog.addEventListener("cancel", (event) => {
      event.preventDefault();
      finish(null);
    });
    document.body.append(dialog);
    dialog.showModal();
    (choices.firstElementChild as HTMLElement | null)?.focus();
  });
  if (picked === null) return null;
  const about = downloads.find((download) => download.path === picked)!.about;
  if (about.recordProblem !== null) {
    await ask(title, [element("p", {}, coreText(about.recordProblem)),
      element("p", {}, tr("yaro::MainWindow", "Die Übertragungszeit wird dem Dateinamen entnommen."))],
    [[tr("DiveListDialog", "OK"), true]], true);
  }
  let applyMerges = false;
  if (about.mergeCount > 0) {
    const answer = await ask(title, [element("p", {}, tr("yaro::MainWindow", "Die damals gemachten Zusammenfassungen wieder anwenden?"))],
      [[page(pageTexts.yes), true], [page(pageTexts.no), false], [tr("DiveListDialog", "Abbruch"), null]], null);
    if (answer === null) return null;
    applyMerges = answer;
  }
  return { path: picked, applyMerges };
}
