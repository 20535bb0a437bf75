// The disclaimer, shown at the first start, and the about box, as the desktop's forms have them.
import { button, element, uniqueId } from "./dom";
import { filledIn, tr } from "./texts";

function showForm(context: "DisclaimerDialog" | "AboutBox", title: string, lines: string[]): Promise<void> {
  return new Promise((resolve) => {
    const titleId = uniqueId("information");
    const close = (): void => {
      dialog.close();
      dialog.remove();
      resolve();
    };
    const ok = button(tr(context, "OK"), close, { class: "default" });
    const dialog = element("dialog", { "aria-labelledby": titleId, class: "information" },
      element("h2", { id: titleId }, title),
      element("p", { class: "title" }, tr(context, "Quenmar")),
      ...lines.map((line) => element("p", {}, line)),
      element("div", { class: "buttons" }, ok));
    dialog.addEventListener("cancel", (event) => {
      event.preventDefault();
      close();
    });
    document.body.append(dialog);
    dialog.showModal();
    ok.focus();
  });
}

export function showDisclaimer(): Promise<void> {
  // Two of the form's lines are one sentence broken where the form breaks it.
  return showForm("DisclaimerDialog", tr("DisclaimerDialog", "YARO - Haftungsausschluß"), [
    tr("DisclaimerDialog", "Dieses Programm wurde nach bestem Wissen erstellt und mit Sorgfalt getestet!"),
    `${tr("DisclaimerDialog", "Dennoch sind Fehler nicht ganz auszuschließen. Der Autor übernimmt daher keine")} ${tr("DisclaimerDialog", "Haftung für Folgen die aus der Benutzung dieser Software entstehen.")}`,
    tr("DisclaimerDialog", "Die Benutzung dieser Software erfolgt auf eigene Gefahr!"),
    tr("DisclaimerDialog", "Alle genannten Warenzeichen gehören den jeweiligen Firmen."),
  ]);
}

export function showAboutBox(): Promise<void> {
  return showForm("AboutBox", tr("AboutBox", "YARO"), [filledIn(tr("AboutBox", "Version %1 (Build: 355)"), [YARO_VERSION])]);
}
