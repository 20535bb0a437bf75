// One reception from the port, as the desktop's: the port opened at 19200 8N1 with DTR on and
// RTS off, every chunk fed to the core's receiver until the image is complete, the diver's
// cancel, the port's loss, and the port always closed at the end.
import { now } from "./core";
import type { CoreText, DateTime, Reception, YaroCore } from "./core";
import pageTexts from "./page_texts.js";
import { ProgressDialog } from "./progress_dialog";
import { pageFilled } from "./texts";
import { webSerial } from "./web_serial";
import type { SerialPort } from "./web_serial";

// Silence once the device has begun to send, before the line below the status says so.
const kSilenceMilliseconds = 5000;
// The browser's buffer for the line: more than the whole image.
const kBufferSize = 4096;

export type ReceptionResult =
  | { end: "Received"; reception: Reception; transferTime: DateTime }
  | { end: "Cancelled" }
  | { end: "Failed"; reason: string }
  | { end: "PortNotOpened"; reason: string };

function reasonOf(error: unknown): string {
  if (error instanceof Error) return error.message || error.name;
  return String(error);
}

export async function receiveImage(core: YaroCore, port: SerialPort): Promise<ReceptionResult> {
  try {
    await port.open({ baudRate: 19200, dataBits: 8, stopBits: 1, parity: "none", flowControl: "none", bufferSize: kBufferSize });
  } catch (error) {
    return { end: "PortNotOpened", reason: pageFilled(pageTexts.portNotOpened, reasonOf(error)) };
  }
  try {
    // Web Serial sets the lines once the port is open: DTR powers the cable.
    await port.setSignals({ dataTerminalReady: true, requestToSend: false });
  } catch (error) {
    await closeQuietly(port);
    return { end: "PortNotOpened", reason: pageFilled(pageTexts.portNotOpened, reasonOf(error)) };
  }
  const reception = new core.Reception();
  const result = await new PortReception(core, port, reception).run();
  if (result.end !== "Received") reception.delete();
  await closeQuietly(port);
  return result;
}

async function closeQuietly(port: SerialPort): Promise<void> {
  try {
    await port.close();
  } catch {
    // A port that is gone closes itself.
  }
}

class PortReception {
  private readonly texts: Record<string, CoreText>;
  private readonly display: ProgressDialog;
  private reader: ReadableStreamDefaultReader<Uint8Array> | null = null;
  private cancelled = false;
  private lost = false;
  private synchronised = false;
  private silenceTimer: number | undefined;

  constructor(private readonly core: YaroCore, private readonly port: SerialPort, private readonly reception: Reception) {
    this.texts = core.texts();
    this.display = new ProgressDialog(this.texts.silence, () => this.cancel());
  }

  async run(): Promise<ReceptionResult> {
    const onDisconnect = (event: Event): void => this.disconnected(event);
    const serial = webSerial();
    serial?.addEventListener("disconnect", onDisconnect);
    this.port.addEventListener("disconnect", onDisconnect);
    this.display.resetProgress(this.core.progressMaximum());
    this.display.setStatus(this.texts.startTransfer);
    this.display.show();
    try {
      return await this.readUntilComplete();
    } finally {
      window.clearTimeout(this.silenceTimer);
      serial?.removeEventListener("disconnect", onDisconnect);
      this.port.removeEventListener("disconnect", onDisconnect);
      this.display.hide();
    }
  }

  private async readUntilComplete(): Promise<ReceptionResult> {
    const readable = this.port.readable;
    if (readable === null) return this.connectionLost();
    this.reader = readable.getReader();
    try {
      while (true) {
        const { value, done } = await this.reader.read();
        if (this.cancelled) return { end: "Cancelled" };
        if (this.lost || done) return this.connectionLost();
        if (value !== undefined && value.length > 0 && this.fed(value)) {
          return { end: "Received", reception: this.reception, transferTime: now() };
        }
      }
    } catch (error) {
      if (this.cancelled) return { end: "Cancelled" };
      if (this.lost || (error instanceof DOMException && error.name === "NetworkError")) return this.connectionLost();
      return { end: "Failed", reason: pageFilled(pageTexts.readFailed, reasonOf(error)) };
    } finally {
      await this.cancelReading();
      this.reader.releaseLock();
    }
  }

  // Feeds the chunk and shows what the receiver answers; true once the image is complete. What
  // follows the image is left unread.
  private fed(chunk: Uint8Array): boolean {
    const news = this.reception.feed(chunk);
    if (news.synchronised && !this.synchronised) {
      this.synchronised = true;
      this.display.setStatus(this.texts.receiving);
    }
    this.display.step(news.steps);
    this.heardTheDevice();
    return news.complete;
  }

  // Noise before the first sync byte is no sign that the device has begun.
  private heardTheDevice(): void {
    if (!this.synchronised) return;
    this.display.showSilence(false);
    window.clearTimeout(this.silenceTimer);
    this.silenceTimer = window.setTimeout(() => this.display.showSilence(true), kSilenceMilliseconds);
  }

  // The pending read ends; a reader that is gone already has nothing to cancel.
  private async cancelReading(): Promise<void> {
    try {
      await this.reader?.cancel();
    } catch {
      // Cancelled or closed already.
    }
  }

  private cancel(): void {
    this.cancelled = true;
    void this.cancelReading();
  }

  // The event comes from the port and reaches navigator.serial too; another port's loss is not ours.
  private disconnected(event: Event): void {
    if (event.target !== this.port && event.target !== webSerial()) return;
    this.lost = true;
    void this.cancelReading();
  }

  private connectionLost(): ReceptionResult {
    return { end: "Failed", reason: pageFilled(pageTexts.connectionLost) };
  }
}
