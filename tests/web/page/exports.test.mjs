// Every export of the page's modules is imported somewhere: by another
// module of the page, by the build's tools (src/web/*.mjs) or by these
// unit tests. An export nothing imports is code no one runs, or a hook
// left on a production module.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const web = path.join(here, '../../../src/web');
const page = path.join(web, 'page');
const js = (dir, ext) =>
  fs
    .readdirSync(dir)
    .filter((f) => f.endsWith(ext))
    .map((f) => path.join(dir, f));

const modules = js(page, '.js');
const importers = [...modules, ...js(web, '.mjs'), ...js(here, '.mjs')];

// What `file` imports of `module` ('./x.js' resolved), by name: named
// imports, and a namespace's members used as `ns.name`.
function imported(file, module) {
  const text = fs.readFileSync(file, 'utf8');
  const names = new Set();
  for (const m of text.matchAll(/import\s*\{([^}]*)\}\s*from\s*'([^']+)'/g)) {
    if (path.resolve(path.dirname(file), m[2]) !== module) continue;
    for (const part of m[1].split(',')) if (part.trim()) names.add(part.trim().split(/\s+as\s+/)[0]);
  }
  for (const m of text.matchAll(/import\s*\*\s*as\s+(\w+)\s+from\s*'([^']+)'/g)) {
    if (path.resolve(path.dirname(file), m[2]) !== module) continue;
    for (const use of text.matchAll(new RegExp(`\\b${m[1]}\\.(\\w+)`, 'g'))) names.add(use[1]);
  }
  return names;
}

test("every export of the page's modules is imported somewhere", () => {
  const unused = [];
  for (const module of modules) {
    const text = fs.readFileSync(module, 'utf8');
    const exported = [...text.matchAll(/^export (?:const|let|function|async function|class) (\w+)/gm)].map((m) => m[1]);
    const used = new Set(importers.filter((f) => f !== module).flatMap((f) => [...imported(f, module)]));
    for (const name of exported) if (!used.has(name)) unused.push(`${path.basename(module)}: ${name}`);
  }
  assert.deepEqual(unused, []);
});
