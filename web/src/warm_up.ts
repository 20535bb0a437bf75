// What the diver's first list would otherwise wait for, done once while the start is shown: the
// language's number format, and the way from the core to the list dialog, taken once out of sight
// with a transfer of the core's own making, so that its code is compiled and its fonts loaded.
import { isFailure, loadCore } from "./core";
import type { YaroCore } from "./core";
import { DiveListDialog } from "./dive_list_dialog";

function rehearseTheList(yaro: YaroCore, decimalSeparator: string): void {
  const transfer = yaro.warmUpTransfer();
  if (isFailure(transfer)) return;
  const nothing = (): void => undefined;
  new DiveListDialog(transfer, yaro.texts(), decimalSeparator,
    { accepted: nothing, cancelled: nothing, failed: nothing }).rehearse();
  transfer.delete();
}

// After the frame that paints the start, so that the start does not wait for it either.
export function warmUpForTheList(decimalSeparator: () => string): void {
  requestAnimationFrame(() => window.setTimeout(() => {
    const separator = decimalSeparator();
    void loadCore().then((yaro) => rehearseTheList(yaro, separator)).catch(() => undefined);
  }));
}
