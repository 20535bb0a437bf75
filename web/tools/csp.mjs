// The page's Content-Security-Policy, the same in its <meta> and in the server's header: nothing
// from another origin; WebAssembly compiled from the page's own .wasm.
export const kContentSecurityPolicy = [
  "default-src 'self'",
  "script-src 'self' 'wasm-unsafe-eval'",
  "style-src 'self'",
  "img-src 'self' data: blob:",
  "connect-src 'self'",
  "object-src 'none'",
  "base-uri 'self'",
  "form-action 'none'",
].join("; ");
