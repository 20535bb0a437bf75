// The part of the Web Serial API the page uses, which TypeScript's DOM library does not declare.
// These are the only calls the page makes (docs/web.md lists them for a test port).
export interface SerialOpenOptions {
  baudRate: number;
  dataBits: 8;
  stopBits: 1;
  parity: "none";
  flowControl: "none";
  bufferSize: number;
}

export interface SerialPort extends EventTarget {
  open(options: SerialOpenOptions): Promise<void>;
  setSignals(signals: { dataTerminalReady: true; requestToSend: false }): Promise<void>;
  readonly readable: ReadableStream<Uint8Array> | null;
  close(): Promise<void>;
}

export interface Serial extends EventTarget {
  requestPort(): Promise<SerialPort>;
  getPorts(): Promise<SerialPort[]>;
}

export function webSerial(): Serial | null {
  const serial = (navigator as Navigator & { serial?: Serial }).serial;
  return serial ?? null;
}
