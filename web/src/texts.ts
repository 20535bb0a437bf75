// The texts the diver reads, in the chosen language: the desktop's own (named by their German
// and context, as in translations/yaro_en.ts), the page's own (page_texts.js), and the core's
// CoreTexts, whose templates are translated in the core's context and filled in.
import english from "yaro:english-texts";
import type { CoreText } from "./core";

export type Language = "de" | "en";
export type PageText = { context: string; text: string };

const kCoreContext = "yaro::CoreTexts";
let language: Language = "de";

export function setLanguage(chosen: Language): void {
  language = chosen;
  document.documentElement.lang = chosen;
}

export function currentLanguage(): Language {
  return language;
}

function translated(context: string, german: string): string {
  if (language === "de") return german;
  return english[context]?.[german] ?? german;
}

// A text of the desktop's forms or code; the build checks that yaro_en.ts has it.
export function tr(context: string, german: string): string {
  return translated(context, german);
}

// A form's text without its shortcut mark ("Zusätzlich als &UDDF speichern").
export function withoutMnemonic(text: string): string {
  return text.replace(/&(&?)/g, "$1");
}

export function page(text: PageText): string {
  return translated(text.context, text.text);
}

// %1..%9 filled at once, as the core fills them: a placeholder without its argument stays.
export function filledIn(template: string, args: readonly string[]): string {
  return template.replace(/%([1-9])/g, (placeholder, digit: string) => args[Number(digit) - 1] ?? placeholder);
}

// A value from outside (a file's name, a browser's reason) shows its control characters as \xHH
// of their UTF-8 bytes instead of obeying them, as the core's PrintableText does.
export function printable(value: string): string {
  return value.replace(/[\u0000-\u001f\u007f-\u009f]/gu, (character) =>
    Array.from(new TextEncoder().encode(character), (byte) => `\\x${byte.toString(16).toUpperCase().padStart(2, "0")}`).join(""));
}

export function coreText(text: CoreText): string {
  if (text.template === null) return printable(text.value);
  return filledIn(translated(kCoreContext, text.template), text.args.map(coreText));
}

// A core template the page fills itself; the build checks that yaro_en.ts has it.
export function marked(template: string, ...args: (CoreText | string)[]): CoreText {
  return { template, value: "", args: args.map((arg) => (typeof arg === "string" ? valueText(arg) : arg)) };
}

export function valueText(value: string): CoreText {
  return { template: null, value, args: [] };
}

// A page text filled with values or core texts.
export function pageFilled(text: PageText, ...args: (CoreText | string)[]): string {
  return filledIn(page(text), args.map((arg) => (typeof arg === "string" ? printable(arg) : coreText(arg))));
}

// What the browser prefers of the two: English only when it asks for English before German.
export function browserLanguage(preferred: readonly string[]): Language {
  for (const tag of preferred) {
    const primary = tag.toLowerCase().split("-")[0];
    if (primary === "en") return "en";
    if (primary === "de") return "de";
  }
  return "de";
}

// A message ended as a sentence, as the desktop's boxes end them.
export function sentence(text: string): string {
  return text === "" || text.endsWith(".") ? text : `${text}.`;
}
