// A file the transfer made, saved where the diver says: with the browser's save dialog where it
// has one (which asks before it replaces a file), as an ordinary download otherwise (which never
// writes over one). A browser allows one save dialog per click.
import pageTexts from "./page_texts.js";
import { pageFilled } from "./texts";

export type MadeFile = { name: string; bytes: Uint8Array };
export type Saved = { saved: boolean; report: string };

type SaveFilePicker = (options: {
  suggestedName: string;
  types: { description: string; accept: Record<string, string[]> }[];
}) => Promise<{ createWritable(): Promise<{ write(data: BufferSource | Blob): Promise<void>; close(): Promise<void> }> }>;

function extensionOf(name: string): string {
  return name.slice(name.lastIndexOf("."));
}

// Must be called within the diver's click or key, before anything is awaited.
export async function saveFile(file: MadeFile): Promise<Saved> {
  const picker = (window as Window & { showSaveFilePicker?: SaveFilePicker }).showSaveFilePicker;
  if (picker === undefined) {
    download(file);
    return { saved: true, report: pageFilled(pageTexts.savedAsDownload, file.name) };
  }
  try {
    const handle = await picker.call(window, {
      suggestedName: file.name,
      types: [{ description: file.name, accept: { "application/octet-stream": [extensionOf(file.name)] } }],
    });
    const writable = await handle.createWritable();
    await writable.write(new Blob([file.bytes as BlobPart]));
    await writable.close();
    return { saved: true, report: pageFilled(pageTexts.savedByPicker, file.name) };
  } catch (error) {
    // Cancelled in the dialog, or refused by the browser: the diver may try again.
    const reason = error instanceof Error ? error.message : String(error);
    const aborted = error instanceof DOMException && error.name === "AbortError";
    return { saved: false, report: aborted ? pageFilled(pageTexts.notSaved, file.name) : `${pageFilled(pageTexts.notSaved, file.name)} ${reason}` };
  }
}

function download(file: MadeFile): void {
  const url = URL.createObjectURL(new Blob([file.bytes as BlobPart], { type: "application/octet-stream" }));
  const link = document.createElement("a");
  link.href = url;
  link.download = file.name;
  link.hidden = true;
  document.body.append(link);
  link.click();
  link.remove();
  // The download has taken the bytes by then.
  window.setTimeout(() => URL.revokeObjectURL(url), 60_000);
}
