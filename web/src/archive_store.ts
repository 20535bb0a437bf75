// The archive in the browser: the module keeps it in its file system in memory, and the page keeps
// a copy of every file in the Origin Private File System of its site, below yaro/archive/ in the
// desktop's layout. At the start the copy is handed to the module; after each call that may
// write the archive, what the module reports as written or removed is copied back, each file
// whole. The copies run one after another, so that a later call never overtakes an earlier one.
import { isFailure } from "./core";
import type { YaroCore } from "./core";
import type { ArchiveFileIn } from "./yaro_core";

const kFolder = ["yaro", "archive"];

async function archiveFolder(): Promise<FileSystemDirectoryHandle> {
  let folder = await navigator.storage.getDirectory();
  for (const name of kFolder) folder = await folder.getDirectoryHandle(name, { create: true });
  return folder;
}

// Every file below a folder, by its path relative to it ("034721/2026-12-22_10-15-00.bin").
export async function filesBelow(folder: FileSystemDirectoryHandle, prefix = ""): Promise<ArchiveFileIn[]> {
  const files: ArchiveFileIn[] = [];
  for await (const [name, handle] of (folder as unknown as AsyncIterable<[string, FileSystemHandle]>)) {
    const path = `${prefix}${name}`;
    if (handle.kind === "directory") {
      files.push(...(await filesBelow(handle as FileSystemDirectoryHandle, `${path}/`)));
    } else {
      const file = await (handle as FileSystemFileHandle).getFile();
      files.push({ path, bytes: new Uint8Array(await file.arrayBuffer()), modified: file.lastModified });
    }
  }
  return files;
}

// A file written whole: createWritable writes into a file of its own beside the old one and puts
// it in place on close(), so a page closed halfway leaves the old file, never half a new one.
async function writeWholeInto(folder: FileSystemDirectoryHandle, name: string, bytes: Uint8Array): Promise<void> {
  const handle = await folder.getFileHandle(name, { create: true });
  const writable = await handle.createWritable();
  await writable.write(bytes as BufferSource);
  await writable.close();
}

// "034721/2026-12-22_10-15-00.bin" as its folder's path and its name.
function splitPath(path: string): [string, string] {
  const slash = path.lastIndexOf("/");
  return [path.slice(0, Math.max(slash, 0)), path.slice(slash + 1)];
}

async function folderAt(root: FileSystemDirectoryHandle, folderPath: string, create: boolean): Promise<FileSystemDirectoryHandle> {
  let folder = root;
  for (const part of folderPath.split("/")) {
    if (part !== "") folder = await folder.getDirectoryHandle(part, { create });
  }
  return folder;
}

async function folderOf(root: FileSystemDirectoryHandle, path: string, create: boolean): Promise<[FileSystemDirectoryHandle, string]> {
  const [folderPath, name] = splitPath(path);
  return [await folderAt(root, folderPath, create), name];
}

export async function writeWhole(root: FileSystemDirectoryHandle, file: { path: string; bytes: Uint8Array }): Promise<void> {
  const [folder, name] = await folderOf(root, file.path, true);
  await writeWholeInto(folder, name, file.bytes);
}

async function remove(root: FileSystemDirectoryHandle, path: string): Promise<void> {
  try {
    const [folder, name] = await folderOf(root, path, false);
    await folder.removeEntry(name);
  } catch (error) {
    if (!(error instanceof DOMException && error.name === "NotFoundError")) throw error;
  }
}

export class ArchiveStore {
  private queue: Promise<void> = Promise.resolve();
  // The computer folders met so far: each step to the browser's storage costs a round trip, and a
  // received image waits for its copy before its list is shown.
  private readonly folders = new Map<string, Promise<FileSystemDirectoryHandle>>();

  private constructor(private readonly folder: FileSystemDirectoryHandle) {}

  private async write(file: { path: string; bytes: Uint8Array }): Promise<void> {
    const [folderPath, name] = splitPath(file.path);
    let folder = this.folders.get(folderPath);
    if (folder === undefined) {
      folder = folderAt(this.folder, folderPath, true);
      this.folders.set(folderPath, folder);
      folder.catch(() => this.folders.delete(folderPath));
    }
    await writeWholeInto(await folder, name, file.bytes);
  }

  // The browser's copy handed to the module; rejects where the browser gives no such storage.
  static async open(yaro: YaroCore): Promise<ArchiveStore> {
    const folder = await archiveFolder();
    const loaded = yaro.loadArchive(await filesBelow(folder));
    if (isFailure(loaded)) throw new Error(JSON.stringify(loaded.error));
    return new ArchiveStore(folder);
  }

  // What the module's last calls changed, copied into the browser's storage; resolves when it is
  // there, and rejects with the browser's reason when it cannot be.
  mirror(yaro: YaroCore): Promise<void> {
    const changes = yaro.archiveChanges();
    const step = this.queue.then(async () => {
      if (isFailure(changes)) throw new Error(JSON.stringify(changes.error));
      // The files of one call side by side: each is a path of its own.
      await Promise.all(changes.written.map((file) => this.write(file)));
      for (const path of changes.removed) await remove(this.folder, path);
    });
    this.queue = step.catch(() => undefined);
    return step;
  }
}

// How full the site's storage is: nearly full when less than a tenth of what the browser grants
// it, or less than 5 MB, is free (an archived download takes about 2 KB, its record less).
export type StorageFill = { usage: number; quota: number; nearlyFull: boolean };

export async function storageFill(): Promise<StorageFill | null> {
  if (navigator.storage?.estimate === undefined) return null;
  const { usage = 0, quota = 0 } = await navigator.storage.estimate();
  if (quota <= 0) return null;
  const free = quota - usage;
  return { usage, quota, nearlyFull: free < quota / 10 || free < 5_000_000 };
}

// Asked once per start while the browser has not granted it: false when it refuses.
export async function keepStorage(): Promise<boolean> {
  if (navigator.storage?.persist === undefined) return false;
  if (await navigator.storage.persisted()) return true;
  return navigator.storage.persist();
}
