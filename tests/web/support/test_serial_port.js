// A serial port of the tests' own with the Web Serial API's shape, put into the page before its
// scripts. It sends what yaro-sim sends once the diver starts the transfer: noise (never the
// sync byte), then the stored image bit-reversed back as the device puts it on the line, paced
// at 19200 baud 8N1 in chunks of varying size. It records every call the page makes, and every
// member the page reaches for that a test port need not offer, so that a test can hold the page
// to the calls it may make.

// Runs in the page: no closure over this module, only its one serialisable argument.
function installTestSerial(config) {
  const kBytesPerSecond = 19200 / 10; // ten bits a byte
  const kSyncOnWire = 0x55;
  const realSetTimeout = window.setTimeout.bind(window);
  const now = performance.now.bind(performance);

  const record = {
    calls: [],
    unexpected: [],
    opened: false,
    closed: false,
    sentBytes: 0,
    firstByteAt: null,
    lastByteAt: null,
    disconnected: false,
  };
  window.__testSerial = record;
  const call = (name, args) =>
    record.calls.push({ name, args: args === undefined ? null : args, at: now() });
  const copy = (value) => (value === undefined ? null : JSON.parse(JSON.stringify(value)));

  // Members outside the allowed list are noted as the page reaches for them.
  const watched = (target, what, allowed) =>
    new Proxy(target, {
      get(object, key, receiver) {
        if (typeof key === "string" && !allowed.includes(key) && key !== "then") {
          record.unexpected.push(`${what}.${key}`);
        }
        const value = Reflect.get(object, key, object);
        return typeof value === "function" ? value.bind(object) : value;
      },
      set(object, key, value) {
        if (typeof key === "string" && !allowed.includes(key)) {
          record.unexpected.push(`${what}.${key}=`);
        }
        return Reflect.set(object, key, value, object);
      },
    });

  const reverse = (byte) => {
    let reversed = 0;
    for (let bit = 0; bit < 8; ++bit) {
      reversed |= ((byte >> bit) & 1) << (7 - bit);
    }
    return reversed;
  };

  // The line: the same noise generator as yaro-sim's, then the image as the device sends it.
  const line = (() => {
    const bytes = [];
    let state = 12345;
    while (bytes.length < config.noise) {
      state = (Math.imul(state, 1103515245) + 12345) >>> 0;
      const noise = (state >>> 16) & 0xff;
      if (noise !== kSyncOnWire) {
        bytes.push(noise);
      }
    }
    const imageBytes = Math.min(config.image.length, config.stopAfter ?? Infinity,
      config.disconnectAfter ?? Infinity);
    for (let i = 0; i < imageBytes; ++i) {
      bytes.push(reverse(config.image[i]));
    }
    return Uint8Array.from(bytes);
  })();

  // Chunk sizes as a serial read gives them: a few bytes to a few dozen, never the same run.
  let chunkState = 7;
  const nextChunkSize = () => {
    chunkState = (Math.imul(chunkState, 1103515245) + 12345) >>> 0;
    return 1 + ((chunkState >>> 16) % config.largestChunk);
  };

  const disconnectListeners = { serial: [], port: [] };
  const fireDisconnect = () => {
    const event = new Event("disconnect", { bubbles: true });
    Object.defineProperty(event, "target", { value: port });
    for (const listener of disconnectListeners.port) listener.call(port, event);
    if (typeof portObject.ondisconnect === "function") portObject.ondisconnect(event);
    for (const listener of disconnectListeners.serial) listener.call(serial, event);
    if (typeof serialObject.ondisconnect === "function") serialObject.ondisconnect(event);
  };

  let readable = null;
  let sendStart = null;
  let position = 0;
  let cancelled = false;

  const wait = (ms) => new Promise((resolve) => realSetTimeout(resolve, Math.max(0, ms)));
  const silence = () => new Promise(() => {});

  const makeReadable = () =>
    new ReadableStream({
      async pull(controller) {
        if (sendStart === null) {
          await wait(config.startDelayMs);
          sendStart = now();
        }
        if (position >= line.length) {
          if (config.disconnectAfter !== null && !record.disconnected) {
            record.disconnected = true;
            readable = null;
            controller.error(new DOMException("The device has been lost.", "NetworkError"));
            fireDisconnect();
            return;
          }
          // A device that stopped sends nothing more; the page waits or cancels.
          await silence();
        }
        const end = Math.min(line.length, position + nextChunkSize());
        const rate = kBytesPerSecond * config.speed;
        await wait(sendStart + (end / rate) * 1000 - now());
        if (cancelled) {
          return;
        }
        const chunk = line.slice(position, end);
        if (record.firstByteAt === null) {
          record.firstByteAt = sendStart;
        }
        position = end;
        record.sentBytes = position;
        record.lastByteAt = now();
        controller.enqueue(chunk);
      },
      cancel() {
        cancelled = true;
      },
    });

  const wrapReader = (reader) =>
    watched(
      {
        read() {
          call("reader.read");
          return reader.read();
        },
        cancel(reason) {
          call("reader.cancel");
          return reader.cancel(reason);
        },
        releaseLock() {
          call("reader.releaseLock");
          return reader.releaseLock();
        },
      },
      "reader",
      ["read", "cancel", "releaseLock"],
    );

  const wrapReadable = (stream) =>
    watched(
      {
        getReader(options) {
          call("readable.getReader", copy(options));
          return wrapReader(stream.getReader(options));
        },
        get locked() {
          return stream.locked;
        },
      },
      "readable",
      ["getReader", "locked"],
    );

  const portObject = {
    ondisconnect: null,
    async open(options) {
      call("port.open", copy(options));
      if (config.openError) {
        const texts = {
          InvalidStateError: "The port is already open.",
          NetworkError: "Failed to open serial port.",
        };
        throw new DOMException(texts[config.openError], config.openError);
      }
      if (record.opened && !record.closed) {
        throw new DOMException("The port is already open.", "InvalidStateError");
      }
      // Each opening is a transfer of its own: the device starts again from the beginning.
      record.opened = true;
      record.closed = false;
      sendStart = null;
      position = 0;
      cancelled = false;
      readable = makeReadable();
    },
    async setSignals(signals) {
      call("port.setSignals", copy(signals));
      if (!record.opened || record.closed) {
        throw new DOMException("The port is closed.", "InvalidStateError");
      }
    },
    get readable() {
      call("port.readable");
      return readable && record.opened && !record.closed ? wrapReadable(readable) : null;
    },
    async close() {
      call("port.close");
      if (!record.opened || record.closed) {
        throw new DOMException("The port is already closed.", "InvalidStateError");
      }
      // As Chromium: a stream still locked to a reader keeps the port open.
      if (readable && readable.locked) {
        throw new TypeError("Failed to execute 'close' on 'SerialPort': Cannot cancel a locked stream");
      }
      if (readable) {
        await readable.cancel().catch(() => {});
      }
      readable = null;
      record.closed = true;
    },
    addEventListener(type, listener) {
      call("port.addEventListener", type);
      if (type === "disconnect") disconnectListeners.port.push(listener);
    },
    removeEventListener(type, listener) {
      call("port.removeEventListener", type);
      const list = disconnectListeners.port;
      if (list.includes(listener)) list.splice(list.indexOf(listener), 1);
    },
  };
  const port = watched(portObject, "port", ["open", "setSignals", "readable", "close",
    "addEventListener", "removeEventListener", "ondisconnect"]);

  const serialObject = {
    ondisconnect: null,
    async requestPort(options) {
      call("serial.requestPort", copy(options));
      if (config.noPortChosen) {
        throw new DOMException("No port selected by the user.", "NotFoundError");
      }
      return port;
    },
    async getPorts() {
      call("serial.getPorts");
      return config.grantedBefore ? [port] : [];
    },
    addEventListener(type, listener) {
      call("serial.addEventListener", type);
      if (type === "disconnect") disconnectListeners.serial.push(listener);
    },
    removeEventListener(type, listener) {
      call("serial.removeEventListener", type);
      const list = disconnectListeners.serial;
      if (list.includes(listener)) list.splice(list.indexOf(listener), 1);
    },
  };
  const serial = watched(serialObject, "serial", ["requestPort", "getPorts", "addEventListener",
    "removeEventListener", "ondisconnect"]);

  Object.defineProperty(Navigator.prototype, "serial", {
    configurable: true,
    enumerable: true,
    get: () => serial,
  });
}

// Without Web Serial, as in Firefox or Safari.
function removeWebSerial() {
  delete Navigator.prototype.serial;
  delete navigator.serial;
}

const kDefaults = {
  image: [],
  noise: 23,
  speed: 1, // 1: the line's own pace
  largestChunk: 48,
  startDelayMs: 150, // the diver starts the transfer on the device a moment after the port opens
  stopAfter: null, // image bytes sent before the device falls silent
  disconnectAfter: null, // image bytes sent before the port is lost
  openError: null, // "InvalidStateError" | "NetworkError": a port another program holds
  noPortChosen: false,
  grantedBefore: false,
};

// Puts the test port into every page of the context, before the page's own scripts.
export async function addTestSerialPort(context, options) {
  const config = { ...kDefaults, ...options, image: Array.from(options.image ?? []) };
  await context.addInitScript(installTestSerial, config);
}

export async function addNoWebSerial(context) {
  await context.addInitScript(removeWebSerial);
}

// What the port recorded, read from the page.
export function serialRecord(page) {
  return page.evaluate(() => JSON.parse(JSON.stringify(window.__testSerial)));
}
