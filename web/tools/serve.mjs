// Serves build/web/ on localhost, for ./scripts/web: the files with their MIME types (a .wasm as
// application/wasm, which the browser's streaming compile needs) and the page's
// Content-Security-Policy as a header. Nothing outside the folder is served.
import { createReadStream, statSync } from "node:fs";
import { createServer } from "node:http";
import { extname, join, normalize, resolve, sep } from "node:path";
import { kContentSecurityPolicy } from "./csp.mjs";

const kTypes = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".wasm": "application/wasm",
  ".svg": "image/svg+xml",
  ".json": "application/json",
  ".webmanifest": "application/manifest+json",
};

const [folderArgument, portArgument] = process.argv.slice(2);
const folder = resolve(folderArgument ?? "build/web");
const port = Number(portArgument ?? 8000);

function fileOf(url) {
  const path = decodeURIComponent(new URL(url, "http://localhost").pathname);
  const file = normalize(join(folder, path.endsWith("/") ? `${path}index.html` : path));
  return file === folder || file.startsWith(folder + sep) ? file : null;
}

const server = createServer((request, response) => {
  const headers = {
    "Content-Security-Policy": kContentSecurityPolicy,
    "X-Content-Type-Options": "nosniff",
    "Cache-Control": "no-cache",
  };
  let file = null;
  try {
    file = fileOf(request.url ?? "/");
  } catch {
    file = null;
  }
  if (request.method !== "GET" && request.method !== "HEAD") {
    response.writeHead(405, headers).end();
    return;
  }
  let size = -1;
  try {
    if (file !== null && statSync(file).isFile()) size = statSync(file).size;
  } catch {
    size = -1;
  }
  if (size < 0) {
    response.writeHead(404, { ...headers, "Content-Type": "text/plain; charset=utf-8" }).end("Not found\n");
    return;
  }
  response.writeHead(200, { ...headers, "Content-Type": kTypes[extname(file)] ?? "application/octet-stream", "Content-Length": size });
  if (request.method === "HEAD") {
    response.end();
    return;
  }
  createReadStream(file).pipe(response);
});

server.on("error", (error) => {
  console.error(`Cannot serve on port ${port}: ${error.message}`);
  process.exit(1);
});
server.listen(port, "localhost", () => {
  console.log(`Serving ${folder} (Ctrl+C ends it):`);
  console.log(`http://localhost:${port}/`);
});
