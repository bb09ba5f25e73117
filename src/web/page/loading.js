// The program's download and compilation, set going by the page's first
// module rather than by the program's own script, the last: on a slow
// connection the program, the largest file, is compiled as it streams in.
// page.js instantiates it and says what went wrong when it cannot be had.

// The download the page itself started (its preload link).
const link = document.querySelector('link[rel="preload"][as="fetch"]');
const url = link ? link.href : 'voltara.wasm';

async function compile() {
  const response = await fetch(url, { credentials: 'same-origin' });
  if (!response.ok) throw new Error(`HTTP ${response.status}`);
  // A host that serves the program with another type still works, a
  // little slower.
  if (WebAssembly.compileStreaming && response.headers.get('Content-Type') === 'application/wasm') {
    return WebAssembly.compileStreaming(response);
  }
  return WebAssembly.compile(await response.arrayBuffer());
}

// Null where the browser has no WebAssembly: page.js says so.
export const program = typeof WebAssembly === 'object' ? compile() : null;
// Its failure is page.js's to tell, once it asks for the program.
if (program) program.catch(() => {});
