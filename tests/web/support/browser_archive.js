// The page's archive as the browser keeps it: the files below yaro/archive/ in the site's Origin
// Private File System, read from the page.
export async function archiveInBrowser(page) {
  return page.evaluate(async () => {
    const files = {};
    const walk = async (folder, prefix) => {
      for await (const [name, handle] of folder) {
        if (handle.kind === "directory") await walk(handle, `${prefix}${name}/`);
        else files[`${prefix}${name}`] = Array.from(new Uint8Array(await (await handle.getFile()).arrayBuffer()));
      }
    };
    let folder = await navigator.storage.getDirectory();
    try {
      folder = await (await folder.getDirectoryHandle("yaro")).getDirectoryHandle("archive");
    } catch {
      return files;
    }
    await walk(folder, "");
    return files;
  }).then((files) => Object.fromEntries(Object.entries(files).map(([name, bytes]) => [name, Buffer.from(bytes)])));
}
