// The page's service worker: keeps the page's files (its HTML, script, WebAssembly, style, icon,
// manifest; the texts are in the script) in a cache named by the build, so that the page opens
// and downloads without a network once it has been opened. A new build has another name: the
// browser fetches this script anew when it can, installs the new files beside the old ones and
// deletes the old cache on activation. The archive is not here but in the site's OPFS, which no
// new version touches.
declare const YARO_CACHE: string;
declare const YARO_FILES: string[];

// The few members of the worker's scope used here (the DOM's types have no worker scope).
type WaitingEvent = Event & { waitUntil(done: Promise<unknown>): void };
type FetchEvent = WaitingEvent & { request: Request; respondWith(response: Promise<Response>): void };
type WorkerScope = {
  location: Location;
  clients: { claim(): Promise<void> };
  skipWaiting(): Promise<void>;
  addEventListener(type: "install" | "activate", listener: (event: WaitingEvent) => void): void;
  addEventListener(type: "fetch", listener: (event: FetchEvent) => void): void;
};
const worker = self as unknown as WorkerScope;
const kCache = YARO_CACHE;

worker.addEventListener("install", (event) => {
  event.waitUntil(caches.open(kCache)
    .then((cache) => cache.addAll(YARO_FILES.map((file) => new Request(file, { cache: "reload" }))))
    .then(() => worker.skipWaiting()));
});

worker.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith("yaro-") && name !== kCache).map((name) => caches.delete(name))))
    .then(() => worker.clients.claim()));
});

// The page's own files from the cache (the folder's address as index.html), anything else from
// the network as usual.
worker.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== worker.location.origin) return;
  event.respondWith(caches.open(kCache).then(async (cache) => {
    const wanted = request.mode === "navigate" ? new URL("./", worker.location.href).href : request.url;
    const kept = await cache.match(wanted, { ignoreSearch: request.mode === "navigate" });
    return kept ?? fetch(request);
  }));
});
