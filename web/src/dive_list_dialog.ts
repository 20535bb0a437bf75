// The dive list dialog: the computer info panel, the column headings, the list of the core's
// lines as a listbox, the merge of a dive into the one before it (double-click, Ctrl+M, the
// context menu), the profile of the selected dive, the new-dive count, OK and Abbruch.
import { movedSelection } from "./list_keys";
import { button, element, uniqueId } from "./dom";
import { isFailure } from "./core";
import type { ComputerInfo, CoreText, Failure, Transfer } from "./core";
import { profilePicture } from "./profile_svg";
import { coreText, filledIn, marked, tr, valueText } from "./texts";

const kArchiveSentencesShown = 3;

// The panel's values by the core's names, each under the form's caption.
const kPanel: [key: Exclude<keyof ComputerInfo, "model">, caption: () => string][] = [
  ["totalDives", () => tr("DiveListDialog", "Gesamt TG:")],
  ["diveCount", () => tr("DiveListDialog", "Tauchgänge:")],
  ["battery", () => tr("DiveListDialog", "Batterie:")],
  ["profiles", () => tr("DiveListDialog", "Profile:")],
  ["computerDate", () => tr("DiveListDialog", "Aladin Datum:")],
  ["systemDate", () => tr("DiveListDialog", "System Datum:")],
  ["serialNumber", () => tr("DiveListDialog", "Aladin Serial #")],
];

export interface DiveListAnswers {
  // Called within the click or key that accepted, so that a save dialog may open from it.
  accepted(): void;
  cancelled(): void;
  failed(message: CoreText): void;
}

export class DiveListDialog {
  private readonly dialog: HTMLDialogElement;
  private readonly panel = element("dl", { class: "info-panel" });
  private readonly model = element("p", { class: "model" });
  private readonly list: HTMLDivElement;
  private readonly menu: HTMLDivElement;
  private readonly mergeItem: HTMLButtonElement;
  private readonly profileArea = element("figure", { class: "profile-area" });
  private readonly statusLine = element("p", { class: "status-line", role: "status" });
  private readonly okButton: HTMLButtonElement;
  private lines: string[] = [];
  private selected = -1;
  private ended = false;

  constructor(private readonly transfer: Transfer, private readonly texts: Record<string, CoreText>,
              private readonly decimalSeparator: string, private readonly answers: DiveListAnswers) {
    const titleId = uniqueId("list-title");
    this.dialog = element("dialog", { class: "dive-list-dialog", "aria-labelledby": titleId });
    const headings = tr("DiveListDialog", "TG     Datum     Uhrzeit   Tiefe  Tauchzeit Intervall");
    const headingsId = uniqueId("headings");
    this.list = element("div", {
      role: "listbox", tabindex: "0", class: "dive-list", "aria-label": tr("DiveListDialog", "Tauchgänge"),
      "aria-describedby": headingsId,
    });
    this.mergeItem = element("button", { type: "button", role: "menuitem", tabindex: "-1" },
      tr("yaro::DiveListDialog", "Mit vorigem Tauchgang zusammenfassen"));
    this.menu = element("div", { role: "menu", class: "context-menu", hidden: true, "aria-label": tr("DiveListDialog", "Tauchgänge") }, this.mergeItem);
    this.okButton = button(tr("DiveListDialog", "OK"), () => this.accept(), { class: "default" });
    const cancelButton = button(tr("DiveListDialog", "Abbruch"), () => this.cancel());
    this.dialog.append(
      element("h2", { id: titleId }, tr("DiveListDialog", "Computer Info")),
      // The list and the profile side by side where the window is wide enough.
      element("div", { class: "list-and-profile" },
        element("div", { class: "list-side" },
          element("section", { class: "computer-info" }, this.model, this.panel),
          element("pre", { class: "column-headings", id: headingsId, "aria-hidden": "true" }, headings),
          element("div", { class: "list-and-menu" }, this.list, this.menu),
          element("p", { class: "unplug" }, tr("DiveListDialog", "Bitte entfernen Sie die Stecker aus dem Tauchcomputer !"))),
        this.profileArea),
      this.statusLine,
      element("div", { class: "buttons" }, this.okButton, cancelButton));
    this.wireKeysAndMouse();
  }

  // Filled before it opens, so that the browser lays the dialog out once, not empty and then full.
  show(): boolean {
    if (!this.refresh()) return false;
    document.body.append(this.dialog);
    this.dialog.showModal();
    this.okButton.focus();
    return true;
  }

  // Filled and laid out once out of the diver's sight and reach, then gone, and it answers
  // nothing: the browser has then compiled and styled what the diver's first list needs.
  rehearse(): void {
    this.ended = true;
    if (!this.refresh()) return;
    this.dialog.style.visibility = "hidden";
    this.dialog.inert = true;
    // Open without showModal, which would take the focus and the top layer.
    this.dialog.setAttribute("open", "");
    document.body.append(this.dialog);
    this.dialog.getBoundingClientRect();
    this.close();
  }

  // Everything the core shows, again after a merge; false when the core failed, which ends the list.
  private refresh(): boolean {
    return this.fillList() && this.fillPanel() && this.showProfile() && this.showNewDiveCount();
  }

  private failed(failure: Failure): false {
    if (!this.ended) {
      this.close();
      this.answers.failed(failure.error);
    }
    return false;
  }

  private close(): void {
    this.ended = true;
    this.dialog.close();
    this.dialog.remove();
  }

  private accept(): void {
    if (this.ended) return;
    this.close();
    this.answers.accepted();
  }

  private cancel(): void {
    if (this.ended) return;
    this.close();
    this.answers.cancelled();
  }

  private wireKeysAndMouse(): void {
    // Escape cancels the list, as on the desktop; an open menu takes it first.
    this.dialog.addEventListener("cancel", (event) => {
      event.preventDefault();
      if (!this.menu.hidden) {
        this.closeMenu();
        return;
      }
      this.cancel();
    });
    this.dialog.addEventListener("keydown", (event) => {
      if (event.ctrlKey && !event.altKey && event.key.toLowerCase() === "m") {
        event.preventDefault();
        this.mergeSelected();
      }
    });
    this.list.addEventListener("keydown", (event) => this.onListKey(event));
    this.list.addEventListener("click", (event) => {
      const row = this.rowOf(event.target);
      if (row >= 0) this.select(row);
    });
    this.list.addEventListener("dblclick", (event) => {
      const row = this.rowOf(event.target);
      if (row < 0) return;
      this.select(row);
      this.mergeSelected();
    });
    this.list.addEventListener("contextmenu", (event) => {
      event.preventDefault();
      const row = this.rowOf(event.target);
      if (row >= 0) this.select(row);
      // A mouse's right click opens the menu where it is; the keys' beside the selected line.
      if (event.button === 2) this.openMenu(event.clientX, event.clientY);
      else this.openMenuAtSelection();
    });
    this.mergeItem.addEventListener("click", () => {
      if (this.mergeItem.getAttribute("aria-disabled") === "true") return;
      this.closeMenu();
      this.mergeSelected();
    });
    this.menu.addEventListener("keydown", (event) => {
      if (event.key === "Tab") {
        event.preventDefault();
        this.closeMenu();
      }
    });
    this.menu.addEventListener("focusout", (event) => {
      if (!this.menu.contains(event.relatedTarget as Node | null)) this.menu.hidden = true;
    });
  }

  private onListKey(event: KeyboardEvent): void {
    const moved = movedSelection(event, this.selected, this.diveLineCount(), this.list);
    if (moved !== undefined) {
      event.preventDefault();
      this.select(moved);
    } else if (event.key === "Enter") {
      event.preventDefault();
      this.accept();
    } else if (event.key === "F10" && event.shiftKey) {
      event.preventDefault();
      this.openMenuAtSelection();
    }
    // The Menu key comes as a contextmenu event.
  }

  // The dive line under the pointer; -1 for none and for the separator.
  private rowOf(target: EventTarget | null): number {
    const option = target instanceof Element ? target.closest("[role=option]:not([aria-disabled=true])") : null;
    return option === null ? -1 : Array.prototype.indexOf.call(this.list.children, option);
  }

  // The core's lines, newest first and the separator last, which, as on the desktop, can be neither
  // selected nor reached by the keys; false when the core failed.
  private fillList(): boolean {
    const lines = this.transfer.lines(this.decimalSeparator);
    if (isFailure(lines)) return this.failed(lines);
    this.lines = lines;
    this.list.replaceChildren(...lines.map((line, row) =>
      element("div", { role: "option", id: `dive-line-${row}`, "aria-selected": "false",
        "aria-disabled": row === this.diveLineCount() ? "true" : false }, line)));
    if (this.selected > this.diveLineCount() - 1) this.selected = this.diveLineCount() - 1;
    this.markSelection();
    return true;
  }

  private fillPanel(): boolean {
    const info = this.transfer.computerInfo();
    if (isFailure(info)) return this.failed(info);
    this.model.textContent = coreText(info.model);
    this.panel.replaceChildren(...kPanel.flatMap(([key, caption]) =>
      [element("dt", {}, caption()), element("dd", {}, coreText(info[key]))]));
    return true;
  }

  private diveLineCount(): number {
    return this.lines.length - 1;
  }

  private select(row: number): void {
    if (row < 0 || row === this.selected) return;
    this.selected = row;
    this.markSelection();
    this.showProfile();
  }

  private markSelection(): void {
    Array.from(this.list.children).forEach((option, row) => option.setAttribute("aria-selected", String(row === this.selected)));
    const option = this.list.children[this.selected];
    if (option === undefined) {
      this.list.removeAttribute("aria-activedescendant");
      return;
    }
    this.list.setAttribute("aria-activedescendant", option.id);
    option.scrollIntoView({ block: "nearest" });
  }

  private mergeSelected(): void {
    if (this.ended || this.selected < 0 || !this.transfer.canMerge(this.selected)) return;
    const merged = this.transfer.merge(this.selected);
    if (isFailure(merged)) {
      this.failed(merged);
      return;
    }
    // The merged dive stays on the same line.
    if (merged) this.refresh();
  }

  // The selected dive's profile, or in words why there is none.
  private showProfile(): boolean {
    const heading = element("figcaption", {}, tr("ProfileWindow", "Profil"));
    const profile = this.selected < 0 ? null : this.transfer.profile(this.selected, this.decimalSeparator);
    if (profile !== null && isFailure(profile)) return this.failed(profile);
    if (profile === null) {
      this.profileArea.replaceChildren(heading, element("p", { class: "no-profile" }, coreText(this.texts.noDive ?? marked("Kein Tauchgang ausgewählt."))));
      return true;
    }
    heading.textContent = coreText(profile.caption);
    const shown = profile.points.length === 0
      ? element("p", { class: "no-profile" }, coreText(profile.description))
      : profilePicture(profile, this.texts, this.decimalSeparator);
    this.profileArea.replaceChildren(heading, shown);
    return true;
  }

  private showNewDiveCount(): boolean {
    const count = this.transfer.newDiveCount();
    if (isFailure(count)) return this.failed(count);
    this.statusLine.hidden = count === null;
    if (count === null) return true;
    const form = count === 1 ? this.texts.oneNewDive ?? marked("%1 neuer Tauchgang") : this.texts.newDives ?? marked("%1 neue Tauchgänge");
    // What the archive told on the way (a download not archived, a file only-new could not read),
    // the first few behind the count, as the desktop's line shows them.
    const told = this.transfer.archiveSentences().map(coreText);
    const lines = [coreText({ ...form, args: [valueText(String(count))] }), ...told.slice(0, kArchiveSentencesShown)];
    if (told.length > kArchiveSentencesShown) {
      lines.push(filledIn(tr("yaro::DiveListDialog", "… und %1 weitere."), [String(told.length - kArchiveSentencesShown)]));
    }
    this.statusLine.textContent = lines.join("\n");
    return true;
  }

  private openMenuAtSelection(): void {
    const option = this.list.children[this.selected] ?? this.list;
    const box = option.getBoundingClientRect();
    this.openMenu(box.left + 24, box.bottom);
  }

  private openMenu(clientX: number, clientY: number): void {
    const mergeable = this.selected >= 0 && this.transfer.canMerge(this.selected);
    this.mergeItem.setAttribute("aria-disabled", String(!mergeable));
    const area = this.menu.parentElement!.getBoundingClientRect();
    this.menu.style.left = `${clientX - area.left}px`;
    this.menu.style.top = `${clientY - area.top}px`;
    this.menu.hidden = false;
    this.mergeItem.focus();
  }

  private closeMenu(): void {
    this.menu.hidden = true;
    this.list.focus();
  }
}
