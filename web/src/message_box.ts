// The desktop's message boxes: a modal alert dialog with the message and an OK button, which
// gives the keys back to where they were.
import { button, element, uniqueId } from "./dom";
import { tr } from "./texts";

export function showMessage(message: string): Promise<void> {
  return new Promise((resolve) => {
    const textId = uniqueId("message");
    const box = element("dialog", { role: "alertdialog", "aria-modal": "true", "aria-labelledby": textId, class: "message-box" });
    const text = element("p", { id: textId, class: "message-text" }, message);
    const returnFocus = document.activeElement instanceof HTMLElement ? document.activeElement : null;
    const close = (): void => {
      box.close();
      box.remove();
      returnFocus?.focus();
      resolve();
    };
    const ok = button(tr("DiveListDialog", "OK"), close);
    box.append(text, element("div", { class: "buttons" }, ok));
    box.addEventListener("cancel", (event) => {
      event.preventDefault();
      close();
    });
    document.body.append(box);
    box.showModal();
    ok.focus();
  });
}
