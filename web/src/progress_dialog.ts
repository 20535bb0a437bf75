// The progress window of a download: the status line, the silence line, the bar in bytes and
// "Datentransfer abbrechen".
import { button, element, uniqueId } from "./dom";
import { coreText, tr } from "./texts";
import type { CoreText } from "./core";

export class ProgressDialog {
  private readonly dialog: HTMLDialogElement;
  private readonly status: HTMLParagraphElement;
  private readonly silence: HTMLParagraphElement;
  private readonly bar: HTMLDivElement;
  private readonly fill: HTMLDivElement;
  private readonly cancelButton: HTMLButtonElement;
  private value = 0;
  private maximum = 1;

  constructor(silenceText: CoreText, onCancel: () => void) {
    const titleId = uniqueId("progress-title");
    this.dialog = element("dialog", { "aria-labelledby": titleId, class: "progress-window" });
    this.status = element("p", { class: "status", "aria-live": "polite" });
    this.silence = element("p", { class: "silence", role: "status", hidden: true }, coreText(silenceText));
    this.fill = element("div", { class: "bar-fill" });
    this.bar = element("div", {
      role: "progressbar", class: "bar", "aria-label": tr("ProgressWindow", "Übertragung"),
      "aria-description": tr("ProgressWindow", "Empfangene Bytes"), "aria-valuemin": "0",
    }, this.fill);
    this.cancelButton = button(tr("ProgressWindow", "Datentransfer abbrechen"), onCancel);
    this.dialog.append(
      element("h2", { id: titleId }, tr("ProgressWindow", "Datenübertragung")),
      this.status, this.bar, this.silence, element("div", { class: "buttons" }, this.cancelButton));
    // The window cannot be closed but by its button.
    this.dialog.addEventListener("cancel", (event) => event.preventDefault());
  }

  show(): void {
    document.body.append(this.dialog);
    this.dialog.showModal();
    this.cancelButton.focus();
  }

  hide(): void {
    this.dialog.close();
    this.dialog.remove();
  }

  resetProgress(maximum: number): void {
    this.maximum = maximum;
    this.value = 0;
    this.bar.setAttribute("aria-valuemax", String(maximum));
    this.showValue();
    this.showSilence(false);
  }

  // The bar stays full for the steps past its maximum.
  step(steps: number): void {
    if (steps === 0) return;
    this.value = Math.min(this.value + steps, this.maximum);
    this.showValue();
  }

  setStatus(text: CoreText): void {
    this.status.textContent = coreText(text);
  }

  showSilence(silent: boolean): void {
    this.silence.hidden = !silent;
  }

  private showValue(): void {
    this.bar.setAttribute("aria-valuenow", String(this.value));
    this.fill.style.width = `${(100 * this.value) / this.maximum}%`;
  }
}
