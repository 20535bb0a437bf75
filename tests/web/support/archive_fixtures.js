// The archives the archive tests compare the page with: a diver's downloads made by
// tools/make-sample-archive, an expected archive of chosen images with records as the page writes
// them (accepted, no merges), and `yaro-cli history` on a folder.
import { execFile } from "node:child_process";
import { mkdir, mkdtemp, readdir, readFile, rm, writeFile } from "node:fs/promises";
import os from "node:os";
import path from "node:path";
import { promisify } from "node:util";

import { projectRoot } from "./harness.js";
import { kCli } from "./yaro_cli.js";

const run = promisify(execFile);
const kMakeSampleArchive = process.env.YARO_MAKE_SAMPLE_ARCHIVE ??
  path.join(projectRoot, "build/test/tools/make-sample-archive");

export async function scratchFolder(name) {
  return mkdtemp(path.join(os.tmpdir(), `yaro-web-${name}-`));
}

// The desktop's archive of two computers' years (below FOLDER/yaro/archive).
export async function sampleArchive(dataHome) {
  const archive = path.join(dataHome, "yaro/archive");
  await mkdir(path.dirname(archive), { recursive: true });
  await run(kMakeSampleArchive, [archive]);
  return archive;
}

// Two downloads of one computer from the sample archive: their images and transfer times.
export async function twoDownloads(dataHome) {
  const archive = await sampleArchive(dataHome);
  const folder = path.join(archive, "034721");
  const names = (await readdir(folder)).filter((name) => name.endsWith(".bin")).sort();
  return Promise.all([names[2], names[3]].map(async (name) => ({
    name,
    image: await readFile(path.join(folder, name)),
    time: name.replace(/^(\d{4}-\d{2}-\d{2})_(\d{2})-(\d{2})-(\d{2})\.bin$/, "$1 $2:$3:$4"),
  })));
}

// An archive of the given downloads as the page keeps them after OK: each image with a record of
// its transfer time, accepted, no merges.
export async function expectedArchive(dataHome, serial, downloads) {
  const folder = path.join(dataHome, "yaro/archive", serial);
  await mkdir(folder, { recursive: true });
  for (const { name, image, time } of downloads) {
    await writeFile(path.join(folder, name), image);
    await writeFile(path.join(folder, name.replace(/\.bin$/, ".txt")),
      `yaro-archive-record 1\ntransfer-time ${time}\nend accepted\n`);
  }
}

// `XDG_DATA_HOME=DATA yaro-cli history`: the lines below its heading.
export async function historyLines(dataHome) {
  const { stdout } = await run(kCli, ["--language", "de", "history", "--decimal-separator", ","], {
    env: { ...process.env, LANG: "C.UTF-8", XDG_DATA_HOME: dataHome },
  });
  const lines = stdout.split("\n");
  const heading = lines.findIndex((line) => /^TG /.test(line));
  return lines.slice(heading + 1).filter((line) => line !== "");
}

export async function removeFolder(folder) {
  await rm(folder, { recursive: true, force: true });
}
