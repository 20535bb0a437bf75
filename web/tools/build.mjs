// Builds the page into build/web/: the type check (tsc, strict), the English texts from
// translations/yaro_en.ts, the bundle (esbuild) with the core's ES module in it, and beside it
// index.html, the style, the core's .wasm and the icon. Run by ./scripts/web after the core's
// build (preset web-core).
import { execFileSync } from "node:child_process";
import { createHash } from "node:crypto";
import { existsSync, mkdirSync, readFileSync, renameSync, statSync, writeFileSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import * as esbuild from "esbuild";
import { kContentSecurityPolicy } from "./csp.mjs";
import { englishTable } from "./texts.mjs";

const web = resolve(dirname(fileURLToPath(import.meta.url)), "..");
const root = resolve(web, "..");
const core = join(root, "build/web-core");
const out = join(root, "build/web");

function step(what) {
  console.log(`== web: ${what}`);
}

// A file of build/web/ written only when it changes, and then whole (a temporary file renamed into
// place): a server already serving the folder, or a second build beside this one, never sees
// half a file.
function put(file, bytes) {
  const path = join(out, file);
  if (existsSync(path) && Buffer.compare(readFileSync(path), Buffer.from(bytes)) === 0) return;
  const temporary = `${path}.${process.pid}.tmp`;
  writeFileSync(temporary, bytes);
  renameSync(temporary, path);
}

function programVersion() {
  const found = /project\(yaro VERSION ([0-9.]+)/.exec(readFileSync(join(root, "CMakeLists.txt"), "utf8"));
  if (!found) throw new Error("CMakeLists.txt names no project version");
  return found[1];
}

step("type check");
execFileSync(process.execPath, [join(web, "node_modules/typescript/bin/tsc"), "--noEmit", "-p", web], { stdio: "inherit" });

step("texts from translations/yaro_en.ts");
let table;
try {
  table = englishTable(join(root, "translations/yaro_en.ts"), join(web, "src"));
} catch (error) {
  console.error(error.message);
  console.error("Every text the page names must be in translations/yaro_en.ts (scripts/translations).");
  process.exit(1);
}

for (const file of ["yaro_core.mjs", "yaro_core.wasm"]) {
  if (!existsSync(join(core, file))) {
    console.error(`build/web-core/${file} is missing: cmake --preset web-core && cmake --build --preset web-core`);
    process.exit(1);
  }
}

step("bundle");
mkdirSync(out, { recursive: true });
// The core's module and the texts' table are bundled in; the types come from their declarations.
const yaroModules = {
  name: "yaro-modules",
  setup(build) {
    build.onResolve({ filter: /^\.\/yaro_core$/ }, () => ({ path: join(core, "yaro_core.mjs") }));
    build.onResolve({ filter: /^yaro:english-texts$/ }, () => ({ path: "english-texts", namespace: "yaro" }));
    build.onLoad({ filter: /.*/, namespace: "yaro" }, () => ({ contents: JSON.stringify(table), loader: "json" }));
  },
};
const bundle = await esbuild.build({
  entryPoints: [join(web, "src/main.ts")],
  outfile: join(out, "yaro.js"),
  write: false,
  bundle: true,
  format: "esm",
  platform: "browser",
  target: ["chrome89", "edge89", "opera75", "firefox115", "safari16"],
  minify: true,
  sourcemap: false,
  legalComments: "none",
  define: { YARO_VERSION: JSON.stringify(programVersion()) },
  plugins: [yaroModules],
  logLevel: "warning",
}).catch(() => process.exit(1));
// The manifest that lets a browser install the page as an app; Chromium takes the SVG icon
// ("sizes": "any") for every size it needs.
const manifest = {
  name: "YARO",
  short_name: "YARO",
  description: "Aladin download and logbook",
  start_url: "./",
  scope: "./",
  display: "standalone",
  background_color: "#ffffff",
  theme_color: "#1b4f72",
  icons: [{ src: "yaro.svg", sizes: "any", type: "image/svg+xml", purpose: "any" }],
};
const pageFiles = {
  "index.html": Buffer.from(readFileSync(join(web, "index.html"), "utf8").replace("CSP_OF_THE_PAGE", kContentSecurityPolicy)),
  "yaro.js": Buffer.from(bundle.outputFiles[0].contents),
  "yaro.css": readFileSync(join(web, "style/yaro.css")),
  "yaro_core.wasm": readFileSync(join(core, "yaro_core.wasm")),
  "yaro.svg": readFileSync(join(root, "src/desktop/yaro.svg")),
  "manifest.webmanifest": Buffer.from(`${JSON.stringify(manifest, null, 2)}\n`),
};

step("service worker");
// Its cache is named by a hash of the page's files: a build that changes any of them changes the
// worker, which the browser then installs, and the old cache goes.
const hash = createHash("sha256");
for (const [file, bytes] of Object.entries(pageFiles)) hash.update(file).update(bytes);
const worker = await esbuild.build({
  entryPoints: [join(web, "src/service_worker.ts")],
  write: false,
  bundle: true,
  format: "iife",
  platform: "browser",
  target: ["chrome89", "edge89", "opera75", "firefox115", "safari16"],
  minify: true,
  legalComments: "none",
  define: {
    YARO_CACHE: JSON.stringify(`yaro-${hash.digest("hex").slice(0, 16)}`),
    YARO_FILES: JSON.stringify(["./", ...Object.keys(pageFiles)]),
  },
  logLevel: "warning",
}).catch(() => process.exit(1));
for (const [file, bytes] of Object.entries(pageFiles)) put(file, bytes);
put("service_worker.js", worker.outputFiles[0].contents);

const sizes = ["yaro.js", "yaro_core.wasm", "yaro.css", "index.html", "service_worker.js"].map((file) => `${file} ${statSync(join(out, file)).size} B`);
console.log(`build/web: ${sizes.join(", ")}`);
