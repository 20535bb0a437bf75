// The core, compiled to WebAssembly: loaded once, its .wasm from the page's own folder.
import createYaroCore from "./yaro_core";
import type { DateTime, Failure, YaroCore } from "./yaro_core";

export type {
  ComputerInfo, CoreText, DateTime, Failure, Outcome, Profile, Reception, Transfer, TransferOptions, YaroCore,
} from "./yaro_core";

let loaded: Promise<YaroCore> | null = null;

export function loadCore(): Promise<YaroCore> {
  // A module that fails as it starts rejects, rather than throwing at the caller.
  loaded ??= Promise.resolve().then(() => createYaroCore({ locateFile: (path: string) => new URL(path, document.baseURI).href }));
  return loaded;
}

export function isFailure<T>(result: T | Failure): result is Failure {
  return typeof result === "object" && result !== null && "error" in result;
}

// The PC's time, read only here and only through Date.
export function now(): DateTime {
  return dateTimeOf(new Date());
}

export function dateTimeOf(date: Date): DateTime {
  return {
    year: date.getFullYear(), month: date.getMonth() + 1, day: date.getDate(),
    hour: date.getHours(), minute: date.getMinutes(), second: date.getSeconds(),
  };
}
