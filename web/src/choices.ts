// What the page remembers in the browser's storage: the UDDF, only-new and archive choices, the
// language, and that the disclaimer has been shown.
import { browserLanguage } from "./texts";
import type { Language } from "./texts";

const kKey = "yaro.choices";

// The language is the browser's until the diver chooses one in the page.
export type Choices = {
  uddf: boolean;
  onlyNew: boolean;
  keepDownloads: boolean; // "Übertragungen archivieren", on unless turned off
  language: Language | null;
  disclaimerShown: boolean;
};

export function languageOf(choices: Choices): Language {
  return choices.language ?? browserLanguage(navigator.languages ?? [navigator.language]);
}

export function readChoices(): Choices {
  const defaults: Choices = { uddf: false, onlyNew: false, keepDownloads: true, language: null, disclaimerShown: false };
  try {
    const stored = JSON.parse(localStorage.getItem(kKey) ?? "{}") as Partial<Choices>;
    return {
      uddf: typeof stored.uddf === "boolean" ? stored.uddf : defaults.uddf,
      onlyNew: typeof stored.onlyNew === "boolean" ? stored.onlyNew : defaults.onlyNew,
      keepDownloads: typeof stored.keepDownloads === "boolean" ? stored.keepDownloads : defaults.keepDownloads,
      language: stored.language === "de" || stored.language === "en" ? stored.language : defaults.language,
      disclaimerShown: stored.disclaimerShown === true,
    };
  } catch {
    return defaults;
  }
}

export function saveChoices(choices: Choices): void {
  try {
    localStorage.setItem(kKey, JSON.stringify(choices));
  } catch {
    // Storage may be off in this browser; the choices then last for the page alone.
  }
}
