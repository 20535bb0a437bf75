// The questions a file opened in the page may need answered: when an image without its record
// was transferred, and which of a UDDF file's several images to open.
import { button, element, uniqueId } from "./dom";
import type { DateTime } from "./core";
import pageTexts from "./page_texts.js";
import { page, pageFilled, tr } from "./texts";

function twoDigits(value: number): string {
  return String(value).padStart(2, "0");
}

function inputValueOf(time: DateTime): string {
  return `${String(time.year).padStart(4, "0")}-${twoDigits(time.month)}-${twoDigits(time.day)}T` +
    `${twoDigits(time.hour)}:${twoDigits(time.minute)}:${twoDigits(time.second)}`;
}

function dateTimeOfInput(value: string): DateTime | null {
  const parts = /^(\d{4})-(\d{2})-(\d{2})T(\d{2}):(\d{2})(?::(\d{2}))?/.exec(value);
  if (parts === null) return null;
  const [year, month, day, hour, minute, second] = parts.slice(1).map((part) => Number(part ?? "0"));
  return { year, month, day, hour, minute, second };
}

function modal(titleText: string, body: Node[], buttons: HTMLButtonElement[]): HTMLDialogElement {
  const titleId = uniqueId("question");
  const dialog = element("dialog", { "aria-labelledby": titleId, class: "question" },
    element("h2", { id: titleId }, titleText), ...body, element("div", { class: "buttons" }, ...buttons));
  document.body.append(dialog);
  dialog.showModal();
  return dialog;
}

// The transfer time of an image, filled in with what its name tells; null when cancelled.
export function askTransferTime(fileName: string, proposed: DateTime, fromName: boolean): Promise<DateTime | null> {
  return new Promise((resolve) => {
    const inputId = uniqueId("transfer-time");
    const input = element("input", { type: "datetime-local", step: "1", id: inputId, value: inputValueOf(proposed), required: true });
    const problem = element("p", { class: "problem", role: "alert" });
    const body: Node[] = [
      element("p", {}, pageFilled(pageTexts.transferTimeQuestion, fileName)),
      element("label", { for: inputId }, page(pageTexts.transferTimeTitle)), input, problem,
    ];
    if (fromName) body.splice(1, 0, element("p", {}, tr("yaro::MainWindow", "Die Übertragungszeit wird dem Dateinamen entnommen.")));
    const finish = (answer: DateTime | null): void => {
      dialog.close();
      dialog.remove();
      resolve(answer);
    };
    const ok = button(tr("DiveListDialog", "OK"), () => {
      const time = dateTimeOfInput(input.value);
      if (time === null) {
        problem.textContent = page(pageTexts.transferTimeInvalid);
        input.focus();
        return;
      }
      finish(time);
    }, { class: "default" });
    const cancel = button(tr("DiveListDialog", "Abbruch"), () => finish(null));
    const dialog = modal(page(pageTexts.transferTimeTitle), body, [ok, cancel]);
    dialog.addEventListener("cancel", (event) => {
      event.preventDefault();
      finish(null);
    });
    input.addEventListener("keydown", (event) => {
      if (event.key === "Enter") {
        event.preventDefault();
        ok.click();
      }
    });
    input.focus();
  });
}

// Which of several images by their transfer time text; null when cancelled.
export function askWhichDump(dateTimes: string[]): Promise<number | null> {
  return new Promise((resolve) => {
    const finish = (answer: number | null): void => {
      dialog.close();
      dialog.remove();
      resolve(answer);
    };
    const choices = element("div", { class: "choices", role: "group" },
      ...dateTimes.map((dateTime, index) => button(`${index + 1}: ${dateTime}`, () => finish(index))));
    const cancel = button(tr("DiveListDialog", "Abbruch"), () => finish(null));
    const dialog = modal(tr("yaro::MainWindow", "Die Datei enthält mehrere Speicherabbilder. Welches soll geöffnet werden?"), [choices], [cancel]);
    dialog.addEventListener("cancel", (event) => {
      event.preventDefault();
      finish(null);
    });
    (choices.firstElementChild as HTMLElement | null)?.focus();
  });
}
