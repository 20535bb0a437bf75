// The archive between browser and desktop. "Archiv sichern…" writes every file into a folder the
// diver picks, below yaro/archive/ as the desktop keeps it below its data folder (so that
// `XDG_DATA_HOME=FOLDER yaro-cli history` reads it), or as a .zip download of the same layout
// where the browser has no folder picker. "Archiv einlesen…" takes such a folder or .zip (or the
// archive folder itself) through the module's import.
import { isFailure } from "./core";
import type { YaroCore } from "./core";
import type { ArchiveFileIn, ArchiveImport } from "./yaro_core";
import { filesBelow, writeWhole } from "./archive_store";
import { entriesOf, zipOf } from "./zip";
import { coreText } from "./texts";

const kLayout = "yaro/archive/";
export const kZipName = "yaro-archiv.zip";

type DirectoryPicker = (options: { mode: "readwrite" | "read"; id?: string }) => Promise<FileSystemDirectoryHandle>;

export function directoryPicker(): DirectoryPicker | null {
  const picker = (window as Window & { showDirectoryPicker?: DirectoryPicker }).showDirectoryPicker;
  return picker === undefined ? null : picker.bind(window);
}

export type SavedArchive = { folder: string } | { zip: Uint8Array } | { problem: string } | null;

// Within the diver's click: the folder picker opens before anything is awaited.
export async function saveArchive(yaro: YaroCore): Promise<SavedArchive> {
  const picker = directoryPicker();
  const chosen = picker === null ? null : picker({ mode: "readwrite", id: "yaro-archive" });
  const files = yaro.archiveFiles();
  if (isFailure(files)) return { problem: coreText(files.error) };
  const entries = files.map((file) => ({ ...file, path: `${kLayout}${file.path}` }));
  if (chosen === null) return { zip: zipOf(entries) };
  let folder: FileSystemDirectoryHandle;
  try {
    folder = await chosen;
  } catch {
    return null; // cancelled in the picker
  }
  try {
    for (const entry of entries) await writeWhole(folder, entry);
  } catch (error) {
    return { problem: error instanceof Error ? error.message : String(error) };
  }
  return { folder: folder.name };
}

// The files below the archive folder: a folder or .zip that holds yaro/archive/ gives what is
// below it, any other is taken as the archive folder itself.
function archivePaths(files: ArchiveFileIn[]): ArchiveFileIn[] {
  const inLayout = files.filter((file) => file.path.startsWith(kLayout));
  if (inLayout.length === 0) return files;
  return inLayout.map((file) => ({ ...file, path: file.path.slice(kLayout.length) }));
}

export function importFiles(yaro: YaroCore, files: ArchiveFileIn[], name: string): ArchiveImport | { problem: string } {
  const taken = yaro.importArchive(archivePaths(files), name);
  return isFailure(taken) ? { problem: coreText(taken.error) } : taken;
}

export function filesOfPickedFolder(folder: FileSystemDirectoryHandle): Promise<ArchiveFileIn[]> {
  return filesBelow(folder);
}

// The files of <input webkitdirectory>, whose paths begin with the picked folder's name.
export async function filesOfFolderInput(list: File[]): Promise<{ name: string; files: ArchiveFileIn[] }> {
  const files: ArchiveFileIn[] = [];
  let name = "";
  for (const file of list) {
    const [top = "", ...rest] = file.webkitRelativePath.split("/");
    name = top;
    files.push({ path: rest.join("/"), bytes: new Uint8Array(await file.arrayBuffer()), modified: file.lastModified });
  }
  return { name, files };
}

export async function filesOfZip(file: File): Promise<ArchiveFileIn[]> {
  return entriesOf(new Uint8Array(await file.arrayBuffer()));
}
