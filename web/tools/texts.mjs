// The page's English texts, taken at build time from the desktop's translations/yaro_en.ts: a table
// German source → English per context, holding the texts the page's code names and every core
// template. A text the code names that the file lacks fails the build, so the German strings in
// the code are keys checked against the one file.
import { readFileSync, readdirSync } from "node:fs";
import { join } from "node:path";

const kCoreContext = "yaro::CoreTexts";

function unescapeXml(text) {
  return text.replace(/&(#x[0-9a-fA-F]+|#[0-9]+|amp|lt|gt|quot|apos);/g, (_, entity) => {
    const named = { amp: "&", lt: "<", gt: ">", quot: '"', apos: "'" }[entity];
    if (named !== undefined) return named;
    return String.fromCodePoint(
      entity[1] === "x" ? parseInt(entity.slice(2), 16) : parseInt(entity.slice(1), 10));
  });
}

// context → (German → English, or null where the English is unfinished)
export function readTranslations(tsFile) {
  const xml = readFileSync(tsFile, "utf8");
  const contexts = new Map();
  for (const [, body] of xml.matchAll(/<context>([\s\S]*?)<\/context>/g)) {
    const name = unescapeXml(/<name>([\s\S]*?)<\/name>/.exec(body)[1]);
    const messages = contexts.get(name) ?? new Map();
    for (const [, message] of body.matchAll(/<message>([\s\S]*?)<\/message>/g)) {
      const source = unescapeXml(/<source>([\s\S]*?)<\/source>/.exec(message)[1]);
      const translation = /<translation( type="unfinished")?>([\s\S]*?)<\/translation>/.exec(message);
      messages.set(source, translation && !translation[1] ? unescapeXml(translation[2]) : null);
    }
    contexts.set(name, messages);
  }
  return contexts;
}

const kLiteral = String.raw`"((?:[^"\\]|\\.)*)"`;
const literal = (text) => JSON.parse(`"${text}"`);

// Every text the sources name: tr("Context", "German") for the desktop's texts,
// marked("German %1", …) for a core template the page fills in itself, and the own texts'
// qsTranslate("Context", "German") of page_texts.js. A call with anything but literals fails.
export function namedTexts(sourceDir) {
  const named = [];
  const problems = [];
  for (const file of readdirSync(sourceDir)) {
    if (!/\.(ts|js)$/.test(file) || file.endsWith(".d.ts")) continue;
    const code = readFileSync(join(sourceDir, file), "utf8");
    const calls = [
      [/\btr\(/g, new RegExp(String.raw`^tr\(\s*${kLiteral}\s*,\s*${kLiteral}\s*\)`), (m) => [literal(m[1]), literal(m[2])]],
      [/\bmarked\(/g, new RegExp(String.raw`^marked\(\s*${kLiteral}\s*[,)]`), (m) => [kCoreContext, literal(m[1])]],
      [/\bqsTranslate\(/g, new RegExp(String.raw`^qsTranslate\(\s*${kLiteral}\s*,\s*${kLiteral}\s*\)`), (m) => [literal(m[1]), literal(m[2])]],
    ];
    for (const [start, whole, key] of calls) {
      for (const found of code.matchAll(start)) {
        const rest = code.slice(found.index);
        const line = code.slice(0, found.index).split("\n").length;
        // The definitions themselves.
        if (/^(tr|marked|qsTranslate)\((context|template)\b/.test(rest)) continue;
        const match = whole.exec(rest);
        if (!match) {
          problems.push(`${file}:${line}: a text must be named by literal strings`);
          continue;
        }
        const [context, german] = key(match);
        named.push({ context, german, where: `${file}:${line}` });
      }
    }
  }
  return { named, problems };
}

// The table the page bundles; throws with every text the file lacks.
export function englishTable(tsFile, sourceDir) {
  const contexts = readTranslations(tsFile);
  const { named, problems } = namedTexts(sourceDir);
  const table = {};
  const put = (context, german, english) => {
    table[context] ??= {};
    if (english !== null && english !== undefined) table[context][german] = english;
  };
  for (const { context, german, where } of named) {
    if (!contexts.get(context)?.has(german)) {
      problems.push(`${where}: "${german}" (${context}) is not in ${tsFile}`);
      continue;
    }
    put(context, german, contexts.get(context).get(german));
  }
  for (const [german, english] of contexts.get(kCoreContext) ?? []) put(kCoreContext, german, english);
  if (problems.length > 0) throw new Error(problems.join("\n"));
  return table;
}
