// What yaro-cli, built by the test preset, makes of the same image at the same transfer time: the
// page's list and files must be these.
import { execFile } from "node:child_process";
import { existsSync } from "node:fs";
import { mkdtemp, readFile, rm, writeFile } from "node:fs/promises";
import os from "node:os";
import path from "node:path";
import { promisify } from "node:util";

import { projectRoot } from "./harness.js";

const run = promisify(execFile);

export const kCli = process.env.YARO_CLI ?? path.join(projectRoot, "build/test/src/cli/yaro-cli");
export const kSampleImage = path.join(projectRoot, "tools/sample/sample.img");

export async function sampleImage() {
  return readFile(kSampleImage);
}

// The sample with one logbook byte changed and its checksum left as it was.
export async function imageWithBrokenChecksum() {
  const image = Buffer.from(await sampleImage());
  image[100] ^= 0x01;
  return image;
}

// The list's lines below its header (each dive, newest first, and the separator line), the
// files' bytes.
export async function convert({ image, imageName = "image.img", transferTime, merges = [],
  language = "de", decimalSeparator = ",", uddf = true }) {
  if (!existsSync(kCli)) {
    throw new Error(`${kCli} is missing: build the test preset first`);
  }
  const folder = await mkdtemp(path.join(os.tmpdir(), "yaro-web-cli-"));
  try {
    const input = path.join(folder, imageName);
    await writeFile(input, image);
    const args = ["--language", language, "convert", input, "--log", path.join(folder, "out.log"),
      "--decimal-separator", decimalSeparator];
    if (uddf) args.push("--uddf", path.join(folder, "out.uddf"));
    if (transferTime) args.push("--transfer-time", transferTime);
    for (const merge of merges) args.push("--merge", String(merge));
    const { stdout } = await run(kCli, args, { env: { ...process.env, LANG: "C.UTF-8" } });
    const lines = stdout.split("\n");
    const header = lines.findIndex((line) => /^(TG|No\.) /.test(line));
    const separator = lines.findIndex((line, i) => i > header && /^-+$/.test(line));
    return {
      stdout,
      header: lines[header],
      lines: lines.slice(header + 1, separator + 1),
      log: await readFile(path.join(folder, "out.log")),
      uddf: uddf ? await readFile(path.join(folder, "out.uddf")) : null,
    };
  } finally {
    await rm(folder, { recursive: true, force: true });
  }
}

// convert's refusal of a file: its message, without the program's name before it, and the file
// named as a page knows it, without a folder.
export async function convertRefusal(bytes, fileName) {
  const folder = await mkdtemp(path.join(os.tmpdir(), "yaro-web-cli-"));
  try {
    const input = path.join(folder, fileName);
    await writeFile(input, bytes);
    try {
      await run(kCli, ["convert", input, "--log", path.join(folder, "out.log"),
        "--transfer-time", "2026-12-22 10:15:00"]);
    } catch (error) {
      return error.stderr.trim().replace(/^yaro-cli: /, "").replaceAll(`${folder}/`, "");
    }
    throw new Error(`yaro-cli convert took ${fileName}`);
  } finally {
    await rm(folder, { recursive: true, force: true });
  }
}

// The memory dump of a UDDF file, decompressed by bzip2 itself.
export async function uddfDumpImage(uddf) {
  const text = uddf.toString("utf8");
  const match = text.match(/<dcdump>([^<]*)<\/dcdump>/);
  if (!match) throw new Error("the UDDF file has no memory dump");
  const compressed = Buffer.from(match[1].trim(), "base64");
  const { stdout } = await runWithInput("bzip2", ["-d", "-c"], compressed);
  return stdout;
}

function runWithInput(program, args, input) {
  return new Promise((resolve, reject) => {
    const child = execFile(program, args, { encoding: "buffer", maxBuffer: 1 << 24 },
      (error, stdout, stderr) => (error ? reject(new Error(`${program}: ${stderr}`)) :
        resolve({ stdout })));
    child.stdin.end(input);
  });
}
