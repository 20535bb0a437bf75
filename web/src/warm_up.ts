// What the diver's first list would otherwise wait for, done once while the start is shown: the
// language's number format, the core's way to the list compiled, the list's fixed-width font.
import { loadCore } from "./core";
import { element } from "./dom";
import { tr } from "./texts";

// The headings in the list's font, laid out once out of sight and removed again.
function loadTheListFont(): void {
  const headings = element("pre", { class: "column-headings", "aria-hidden": "true" },
    tr("DiveListDialog", "TG     Datum     Uhrzeit   Tiefe  Tauchzeit Intervall"));
  headings.style.position = "absolute";
  headings.style.visibility = "hidden";
  document.body.append(headings);
  headings.getBoundingClientRect();
  headings.remove();
}

// After the frame that paints the start, so that the start does not wait for it either.
export function warmUpForTheList(decimalSeparator: () => string): void {
  requestAnimationFrame(() => window.setTimeout(() => {
    decimalSeparator();
    loadTheListFont();
    void loadCore().then((yaro) => yaro.warmUp()).catch(() => undefined);
  }));
}
