// What the build (tools/build.mjs) puts into the bundle besides the sources.
// The table the build makes from translations/yaro_en.ts (tools/texts.mjs): per context, German → English.
declare module "yaro:english-texts" {
  const table: Record<string, Record<string, string>>;
  export default table;
}
// The program's version, from the project's CMakeLists.txt.
declare const YARO_VERSION: string;
