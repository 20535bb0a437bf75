// The Tauchbuch: every dive of every archived download once, in the core's history lines (oldest
// first, as `yaro-cli history` prints them) as a listbox, the profile of the selected dive, the
// files and downloads left out below the list, and "Als UDDF speichern…" for the whole history.
import { movedSelection } from "./list_keys";
import { button, element, uniqueId } from "./dom";
import { isFailure } from "./core";
import type { CoreText } from "./core";
import type { History } from "./yaro_core";
import { profilePicture } from "./profile_svg";
import { saveFile } from "./save_files";
import type { Saved } from "./save_files";
import { coreText, tr } from "./texts";

export type HistoryAnswers = { closed(): void; saved(saved: Saved): void; failed(message: CoreText): void };

export class HistoryDialog {
  private readonly dialog: HTMLDialogElement;
  private readonly list: HTMLDivElement;
  private readonly profileArea = element("figure", { class: "profile-area" });
  private lines: string[] = [];
  private selected = -1;

  constructor(private readonly history: History, private readonly texts: Record<string, CoreText>,
              private readonly decimalSeparator: string, private readonly fileStem: string,
              private readonly answers: HistoryAnswers) {
    const titleId = uniqueId("history-title");
    const headingsId = uniqueId("history-headings");
    this.dialog = element("dialog", { class: "dive-list-dialog history-dialog", "aria-labelledby": titleId });
    this.list = element("div", {
      role: "listbox", tabindex: "0", class: "dive-list", "aria-label": tr("LogbookWindow", "Tauchbuch"),
      "aria-describedby": headingsId,
    });
    this.lines = history.lines(decimalSeparator);
    const leftOut = history.leftOut().map(coreText);
    const emptyNote = this.lines.length === 0
      ? element("p", { class: "no-profile", role: "note" }, tr("yaro::LogbookWindow", "Im Archiv ist kein Tauchgang."))
      : "";
    const saveButton = button(tr("LogbookWindow", "Als UDDF speichern…"), () => void this.saveUddf());
    if (this.lines.length === 0) saveButton.disabled = true;
    this.dialog.append(
      element("h2", { id: titleId }, tr("LogbookWindow", "Tauchbuch")),
      element("div", { class: "list-and-profile" },
        element("div", { class: "list-side" },
          element("pre", { class: "column-headings", id: headingsId, "aria-hidden": "true" },
            tr("LogbookWindow", "TG     Datum     Uhrzeit   Tiefe  Tauchzeit Intervall  Gerät")),
          this.list, emptyNote,
          leftOut.length === 0 ? "" : element("pre", { class: "left-out", role: "note" }, leftOut.join("\n"))),
        this.profileArea),
      element("div", { class: "buttons" }, saveButton, button(tr("LogbookWindow", "Schließen"), () => this.close(), { class: "default" })));
    this.list.replaceChildren(...this.lines.map((line, row) =>
      element("div", { role: "option", id: `history-line-${row}`, "aria-selected": "false" }, line)));
    this.wireKeysAndMouse();
  }

  show(): void {
    document.body.append(this.dialog);
    this.dialog.showModal();
    this.select(this.lines.length - 1);
    this.list.focus();
  }

  private close(): void {
    this.dialog.close();
    this.dialog.remove();
    this.history.delete();
    this.answers.closed();
  }

  // Within the click, so that the save dialog may open.
  private async saveUddf(): Promise<void> {
    const uddf = this.history.uddf();
    if (uddf === null) return;
    if (isFailure(uddf)) {
      this.answers.failed(uddf.error);
      return;
    }
    this.answers.saved(await saveFile({ name: `${this.fileStem}.uddf`, bytes: uddf }));
  }

  private wireKeysAndMouse(): void {
    this.dialog.addEventListener("cancel", (event) => {
      event.preventDefault();
      this.close();
    });
    this.list.addEventListener("click", (event) => this.select(this.rowOf(event.target)));
    this.list.addEventListener("keydown", (event) => {
      const moved = movedSelection(event, this.selected, this.lines.length, this.list);
      if (moved === undefined) return;
      event.preventDefault();
      this.select(moved);
    });
  }

  private rowOf(target: EventTarget | null): number {
    const option = target instanceof Element ? target.closest("[role=option]") : null;
    return option === null ? -1 : Array.prototype.indexOf.call(this.list.children, option);
  }

  private select(row: number): void {
    if (row < 0 || row === this.selected) return;
    this.list.children[this.selected]?.setAttribute("aria-selected", "false");
    this.selected = row;
    const option = this.list.children[row]!;
    option.setAttribute("aria-selected", "true");
    this.list.setAttribute("aria-activedescendant", option.id);
    option.scrollIntoView({ block: "nearest" });
    this.showProfile();
  }

  private showProfile(): void {
    const profile = this.history.profile(this.selected, this.decimalSeparator);
    if (profile === null) return;
    if (isFailure(profile)) {
      this.profileArea.replaceChildren(element("p", { class: "no-profile" }, coreText(profile.error)));
      return;
    }
    const shown = profile.points.length === 0
      ? element("p", { class: "no-profile" }, coreText(profile.description))
      : profilePicture(profile, this.texts, this.decimalSeparator);
    this.profileArea.replaceChildren(element("figcaption", {}, coreText(profile.caption)), shown);
  }
}
