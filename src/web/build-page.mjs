// Lays out the page: the one tool that makes the players' page and the
// browser tests' pages, so that both are made by the same code. CMake calls
// it with paths and knows nothing of the page's insides; what the page is
// made of, it reads from the page itself (src/web/page/index.html): its
// module script, its stylesheet, the files its links and its manifest name.
//
//   node build-page.mjs players OPTIONS   the page for a web host (build/web):
//       one script bundled and minified by esbuild, the stylesheet minified,
//       every file but the page and its service worker named by a hash of
//       its content, the service worker told the files to keep.
//   node build-page.mjs tests OPTIONS --program NAME... --script FILE
//       the page of each test program NAME (NAME.html, beside the NAME.js
//       and NAME.wasm emscripten writes there), unbundled: the modules as
//       they are, no hashes, no manifest, no icons, the test's FILE
//       (its checks) run before the program.
//   node build-page.mjs pre-js --page DIR --out FILE --depfile FILE
//       the script put at the head of the program's own (emscripten's
//       --pre-js): page_missing.js and what it imports, as one plain script.
//
// OPTIONS: --page DIR (src/web/page), --doc DIR (the guide), --palette
// FILE (src/console/palette.hpp), --version X.Y.Z, --cmake CMAKE (the
// guide's cut, cmake/guide_cut.cmake, is CMake's), --out DIR, --stage DIR
// (players: the program and the icons), --record FILE (the files written
// into --out, so that the next build removes only those of them it no
// longer writes: --out is the user's folder), --depfile FILE (the sources
// read, for the build system).
//
// The output depends on nothing but the sources: no time, no path.
import { execFileSync } from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import * as esbuild from 'esbuild';
import MarkdownIt from 'markdown-it';
import { colour, readPalette } from './palette.mjs';

const HERE = path.dirname(fileURLToPath(import.meta.url));
const SOURCE = path.join(HERE, '../..');
// Old enough for every browser that runs the page's WebAssembly as built.
const TARGET = 'es2020';

function parseArguments(argv) {
  const [mode, ...rest] = argv;
  const options = { mode, program: [] };
  for (let i = 0; i < rest.length; i += 2) {
    const name = rest[i].replace(/^--/, '');
    const value = rest[i + 1];
    if (!rest[i].startsWith('--') || value === undefined) throw new Error(`build-page.mjs: what is "${rest[i]}"?`);
    if (name === 'program') options.program.push(value);
    else options[name] = value;
  }
  return options;
}

function need(options, ...names) {
  for (const name of names) {
    if (options[name] === undefined) throw new Error(`build-page.mjs ${options.mode} needs --${name}`);
  }
}

// The files read, for the build system to rebuild when one changes.
const read = new Set([fileURLToPath(import.meta.url), path.join(HERE, 'palette.mjs')]);
function readText(file) {
  read.add(path.resolve(file));
  return fs.readFileSync(file, 'utf8');
}

// name.ext -> name.<12 hex digits of its SHA-256>.ext
function hashedName(name, content) {
  const sum = crypto.createHash('sha256').update(content).digest('hex').slice(0, 12);
  const dot = name.indexOf('.');
  return `${name.slice(0, dot)}.${sum}${name.slice(dot)}`;
}

// Every quoted `"from"` in `text` renamed `"to"`.
const renamed = (text, renames) => [...renames].reduce((t, [from, to]) => t.split(`"${from}"`).join(`"${to}"`), text);

// The colours written as {{palette NAME}} in the page and the manifest.
function fillColours(text, palette) {
  return text.replace(/\{\{palette ([a-z-]+)\}\}/g, (_, name) => colour(palette, name).hex);
}

// The stylesheet, ahead of it the palette as custom properties.
function styleSheet(file, palette) {
  const properties = palette.map((c) => `  --palette-${c.name}: ${c.hex};`).join('\n');
  return `:root {\n${properties}\n}\n\n${readText(file)}`;
}

// The page's cut of a guide (cmake/guide_cut.cmake, the cut of every door).
function guideCut(options, file) {
  const cutter = path.join(SOURCE, 'cmake/guide_cut.cmake');
  read.add(cutter);
  read.add(path.resolve(file));
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'voltara-guide-'));
  try {
    const out = path.join(dir, 'cut.md');
    execFileSync(options.cmake || 'cmake', [`-DGUIDE=${file}`, '-DDOOR=web', `-DOUT=${out}`, '-P', cutter]);
    return fs.readFileSync(out, 'utf8');
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// The guide's cut as the panel's HTML, under the panel's own heading (its
// title, the guide's "# ", is dropped): a <h3> per section, a <h4> per
// part, the keys of the section of keys ("## Keys", "## Teclas", items
// "- KEYS: what they do") as a <dl>, other lists and paragraphs as they
// are. Lines of a paragraph join with a space.
function guideHtml(text, file) {
  const md = new MarkdownIt('zero').enable(['heading', 'list', 'paragraph', 'newline']);
  md.renderer.rules.softbreak = () => ' ';
  const tokens = md.parse(text, {});
  const Token = tokens[0].constructor;
  const out = [];
  let inKeys = false;
  let keys = 0;
  for (let i = 0; i < tokens.length; ++i) {
    const t = tokens[i];
    if (t.type === 'heading_open') {
      if (t.tag === 'h1') {
        while (tokens[i].type !== 'heading_close') ++i;
        continue;
      }
      if (t.tag === 'h2') inKeys = /^(Keys|Teclas)$/.test(tokens[i + 1].content);
      t.tag = t.tag === 'h2' ? 'h3' : 'h4';
      tokens[i + 2].tag = t.tag;
    }
    if (inKeys && t.type === 'bullet_list_open') t.tag = 'dl';
    if (inKeys && t.type === 'bullet_list_close') t.tag = 'dl';
    if (inKeys && t.type === 'list_item_open') {
      // list_item_open, paragraph_open, inline, paragraph_close, list_item_close
      const inline = tokens[i + 2];
      const m = /^([^:]+): ([\s\S]*)$/.exec(inline.content);
      if (!m || tokens[i + 4].type !== 'list_item_close') throw new Error(`${file}: a key that is not "- KEYS: ..."`);
      ++keys;
      const part = (content) => {
        const piece = new Token('inline', '', 0);
        piece.content = content;
        piece.children = md.parseInline(content, {})[0].children;
        return piece;
      };
      const open = (tag) => Object.assign(new Token(`${tag}_open`, tag, 1), { block: true });
      const close = (tag) => Object.assign(new Token(`${tag}_close`, tag, -1), { block: true });
      out.push(open('dt'), part(m[1]), close('dt'), open('dd'), part(m[2]), close('dd'));
      i += 4;
      continue;
    }
    out.push(t);
  }
  if (keys === 0) throw new Error(`${file} names no key: no "- KEYS: ..." in a section "## Keys" or "## Teclas"`);
  return md.renderer.render(out, md.options, {});
}

// The page's text: its colours, its guide in both languages, its version.
function pageText(options, palette) {
  let html = fillColours(readText(path.join(options.page, 'index.html')), palette);
  for (const language of ['es', 'en']) {
    const mark = `<!-- GUIDE ${language} -->`;
    if (!html.includes(mark)) throw new Error(`the page has no mark ${mark} for the guide`);
    const file = path.join(options.doc, `guide.${language}.md`);
    html = html.replace(mark, () => guideHtml(guideCut(options, file), file).trimEnd());
  }
  if (!html.includes('<!-- VERSION -->')) throw new Error('the page has no place for its version (<!-- VERSION -->)');
  return html.replace('<!-- VERSION -->', options.version);
}

// The page's module script, by which it names its entry module.
function entryOf(html) {
  const m = /<script type="module" src="([^"]+)"><\/script>/.exec(html);
  if (!m) throw new Error('the page names no module script (<script type="module" src="...">)');
  return { tag: m[0], name: m[1] };
}

// Writes what a build lays out in one folder, and no more: each file only
// when it differs (an unchanged file keeps its time), and at the end the
// files the last build wrote there and this one did not go. No other file
// in the folder is touched.
class Layout {
  constructor(dir, record) {
    this.dir = dir;
    this.record = record;
    this.written = new Map();
    fs.mkdirSync(dir, { recursive: true });
  }

  write(name, content) {
    if (this.written.has(name)) throw new Error(`${name} written twice`);
    const buffer = Buffer.from(content);
    this.written.set(name, buffer);
    const file = path.join(this.dir, name);
    if (!fs.existsSync(file) || !fs.readFileSync(file).equals(buffer)) fs.writeFileSync(file, buffer);
    // A host serves files; none of them is a program to run on it.
    fs.chmodSync(file, 0o644);
  }

  finish() {
    const before = fs.existsSync(this.record) ? fs.readFileSync(this.record, 'utf8').split('\n').filter(Boolean) : [];
    for (const name of before) {
      if (!this.written.has(name) && !name.includes('/')) fs.rmSync(path.join(this.dir, name), { force: true });
    }
    fs.mkdirSync(path.dirname(this.record), { recursive: true });
    fs.writeFileSync(this.record, [...this.written.keys()].sort().join('\n') + '\n');
  }
}

// The modules of the page's script, from its entry: the bundle, and the
// files it was made of (relative to the page's folder).
async function bundle(entry, options, { minify, format }) {
  // From the page's folder, so that no path of this machine's goes into
  // what esbuild writes.
  const page = path.resolve(options.page);
  const result = await esbuild.build({
    absWorkingDir: page,
    entryPoints: [path.relative(page, path.resolve(entry))],
    bundle: true,
    format,
    minify,
    target: TARGET,
    legalComments: 'none',
    charset: 'utf8',
    write: false,
    metafile: true,
    logLevel: 'silent',
  });
  const inputs = Object.keys(result.metafile.inputs).map((f) => path.resolve(page, f));
  for (const f of inputs) read.add(f);
  return { code: result.outputFiles[0].contents, inputs };
}

async function players(options) {
  need(options, 'page', 'doc', 'palette', 'version', 'out', 'stage', 'record');
  const palette = readPalette(options.palette);
  read.add(path.resolve(options.palette));
  const layout = new Layout(options.out, options.record);
  let html = pageText(options, palette);
  const renames = new Map();

  // The page's own script, bundled, where its module stood.
  const entry = entryOf(html);
  const script = await bundle(path.join(options.page, entry.name), options, { minify: true, format: 'iife' });
  const scriptName = hashedName('scripts.js', script.code);
  html = html.replace(entry.tag, `<script defer src="${scriptName}"></script>`);
  layout.write(scriptName, script.code);

  // Every other file the page or its manifest names: the stylesheet, the
  // manifest, the program and the icons, by their hashed names.
  const publish = (name, content) => {
    const hashed = hashedName(name, content);
    renames.set(name, hashed);
    layout.write(hashed, content);
  };
  const named = (text, pattern) => [...text.matchAll(pattern)].map((m) => m[1]).filter((n) => !n.includes(':'));
  const fromStage = (name) => {
    const file = path.join(options.stage, name);
    if (!fs.existsSync(file))
      throw new Error(`build-page.mjs: the page names ${name}, which is not in ${options.stage}`);
    return fs.readFileSync(file);
  };
  for (const name of named(html, /(?:href|src)="([^"]+)"/g)) {
    if (renames.has(name) || name === scriptName) continue;
    if (name.endsWith('.css')) {
      const css = await esbuild.transform(styleSheet(path.join(options.page, name), palette), {
        loader: 'css',
        minify: true,
        target: 'chrome100',
        legalComments: 'none',
      });
      publish(name, css.code);
    } else if (name.endsWith('.webmanifest')) {
      let manifest = fillColours(readText(path.join(options.page, name)), palette);
      for (const icon of named(manifest, /"src": "([^"]+)"/g)) {
        if (!renames.has(icon)) publish(icon, fromStage(icon));
      }
      manifest = renamed(manifest, renames);
      publish(name, manifest);
    } else {
      publish(name, fromStage(name));
    }
  }
  html = renamed(html, renames);
  layout.write('index.html', html);

  // The service worker keeps every file of this version; its own name
  // stays, so that a browser finds the next version at the same address.
  // The page itself has no hash in its name: its text counts in the
  // worker's version, so that a new page (a new version number, a new
  // guide) with the same program is kept anew too.
  const kept = [...layout.written.keys()]
    .sort()
    .map((name) => `  './${name}',\n`)
    .join('');
  const version = crypto
    .createHash('sha256')
    .update(kept + html)
    .digest('hex')
    .slice(0, 12);
  const worker = readText(path.join(options.page, 'servicio.js'));
  if (!worker.includes('  /* FILES */\n') || !worker.includes('/* VERSION */')) {
    throw new Error('servicio.js has no place for its files (/* FILES */) or its version (/* VERSION */)');
  }
  layout.write('servicio.js', worker.replace('  /* FILES */\n', kept).replace('/* VERSION */', version));
  layout.finish();
}

async function tests(options) {
  need(options, 'page', 'doc', 'palette', 'version', 'out', 'record', 'script');
  if (!options.program.length) throw new Error('build-page.mjs tests needs --program NAME');
  const palette = readPalette(options.palette);
  read.add(path.resolve(options.palette));
  const layout = new Layout(options.out, options.record);
  // A test page is never kept for offline play: no manifest, no icons.
  const html = pageText(options, palette).replace(/<link rel="(manifest|icon|apple-touch-icon)"[^>]*>\n/g, '');
  const entry = entryOf(html);
  const script = await bundle(path.join(options.page, entry.name), options, { minify: false, format: 'esm' });
  const page = path.resolve(options.page);
  for (const file of script.inputs) {
    const name = path.relative(page, file);
    if (name.startsWith('..') || name.includes(path.sep))
      throw new Error(`a module outside the page's folder: ${file}`);
    layout.write(name, fs.readFileSync(file));
  }
  for (const name of [...html.matchAll(/<link rel="stylesheet" href="([^"]+)">/g)].map((m) => m[1])) {
    layout.write(name, styleSheet(path.join(options.page, name), palette));
  }
  const checks = path.basename(options.script);
  layout.write(checks, readText(options.script));
  const program = '<script defer src="voltara.js"></script>';
  if (!html.includes(program)) throw new Error(`the page does not name its program (${program})`);
  for (const name of options.program) {
    layout.write(
      `${name}.html`,
      html
        .replace(program, `<script defer src="${checks}"></script>\n<script defer src="${name}.js"></script>`)
        .replace('href="voltara.wasm"', `href="${name}.wasm"`),
    );
  }
  layout.finish();
}

async function preJs(options) {
  need(options, 'page', 'out');
  const script = await bundle(path.join(options.page, 'page_missing.js'), options, { minify: false, format: 'iife' });
  fs.mkdirSync(path.dirname(options.out), { recursive: true });
  fs.writeFileSync(options.out, script.code);
}

const options = parseArguments(process.argv.slice(2));
const modes = { players, tests, 'pre-js': preJs };
if (!modes[options.mode]) {
  console.error(`usage: node build-page.mjs ${Object.keys(modes).join('|')} --OPTION VALUE...`);
  process.exit(2);
}
await modes[options.mode](options);
if (options.depfile) {
  // What make reads: the output, a colon, every source read.
  const target = options.stamp || options.out;
  const escape = (f) => f.replace(/ /g, '\\ ');
  fs.writeFileSync(options.depfile, `${escape(target)}: ${[...read].sort().map(escape).join(' \\\n  ')}\n`);
}
