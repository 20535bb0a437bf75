// Where a key takes the selection of a list of lines, as in a desktop list: the arrows, Home, End
// and the page keys; undefined for any other key, or with Ctrl or Alt held.
export function movedSelection(event: KeyboardEvent, selected: number, lineCount: number, list: HTMLElement): number | undefined {
  if (event.ctrlKey || event.altKey) return undefined;
  const last = lineCount - 1;
  const page = Math.max(1, Math.floor(list.clientHeight / 18) - 1);
  const moves: Record<string, () => number> = {
    ArrowDown: () => Math.min(selected + 1, last),
    ArrowUp: () => Math.max(selected - 1, 0),
    Home: () => 0,
    End: () => last,
    PageDown: () => Math.min(Math.max(selected, 0) + page, last),
    PageUp: () => Math.max(selected - page, 0),
  };
  return moves[event.key]?.();
}
