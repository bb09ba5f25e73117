// What every browser test shares: the page served by the same local server
// as scripts/web.sh (scripts/serve.py on 127.0.0.1, with a host's headers),
// Debian's Chromium
// headless with a fresh profile, driven by puppeteer-core, and a deadline
// that fails a hanging test instead of stalling the run.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

// The page's own server, as scripts/web.sh runs it.
export const SERVER = path.join(path.dirname(fileURLToPath(import.meta.url)), '../../scripts/serve.py');

export const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';

// Ends the process with a failure after `seconds`, whatever is running.
export function deadline(seconds, what) {
  const timer = setTimeout(() => {
    console.error(`${what}: no result after ${seconds} s; failing`);
    process.exit(1);
  }, seconds * 1000);
  timer.unref();
  return timer;
}

// Serves `dir` on `port` of 127.0.0.1 (a free one by default); resolves to
// { url, close }.
export async function serve(dir, wanted = 0) {
  if (!fs.existsSync(path.join(dir))) throw new Error(`nothing to serve: ${dir} does not exist`);
  const server = spawn('python3', ['-u', SERVER, '--bind', '127.0.0.1', '--directory', dir, String(wanted)], {
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  const port = await new Promise((resolve, reject) => {
    let out = '';
    server.stdout.on('data', (d) => {
      out += d.toString();
      const m = /port (\d+)/.exec(out);
      if (m) resolve(Number(m[1]));
    });
    server.on('exit', (code) => reject(new Error(`the server stopped (${code}): ${out}`)));
  });
  // The request log is the server's business.
  server.stderr.resume();
  return {
    url: `http://127.0.0.1:${port}/`,
    // Once, however often it is asked.
    close: () => {
      if (server.exitCode === null && server.signalCode === null && !server.killed) server.kill();
    },
  };
}

// Chromium headless with a profile of its own, removed on close.
export async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'voltara-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: CHROMIUM,
    headless: true,
    protocolTimeout: 300_000,
    args: [
      '--headless',
      '--no-sandbox',
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      `--user-data-dir=${profile}`,
    ],
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    try {
      await close();
    } finally {
      fs.rmSync(profile, { recursive: true, force: true });
    }
  };
  return browser;
}

// The preamble of a browser test: a deadline for the whole of it (named
// `what` when it runs out), `dir` served and a browser launched; then
// `body({ server, browser })`, whose result this returns. Both are closed
// however the body ends; the body may close the server sooner itself (a
// host gone away).
export async function withPage(dir, { deadline: seconds, what }, body) {
  deadline(seconds, what);
  const server = await serve(dir);
  const browser = await launch();
  try {
    return await body({ server, browser });
  } finally {
    await browser.close();
    server.close();
  }
}

// A new tab that reports the page's errors to the test.
export async function openPage(browser, url, { width = 1024, height = 700 } = {}) {
  const page = await browser.newPage();
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(e.message));
  page.on('console', (m) => {
    if (m.type() === 'error' && !/favicon/.test(m.text())) page.errors.push(m.text());
  });
  await page.setViewport({ width, height });
  await page.goto(url, { waitUntil: 'load' });
  return page;
}

// The screen as the page's text mirror has it.
export function screenText(page) {
  return page.$eval('#text', (e) => e.textContent);
}

// Waits until `test(text)` holds for the page's text; returns the text.
export async function waitForScreen(page, test, what, seconds = 20) {
  const until = Date.now() + seconds * 1000;
  let text = '';
  while (Date.now() < until) {
    text = await screenText(page);
    if (test(text)) return text;
    await sleep(50);
  }
  throw new Error(`the page never showed ${what}; it shows:\n${text}`);
}

// Whether the program waits for a key (a read found the queue empty).
export function waitingForKey(page) {
  return page.evaluate(() => VoltaraTesting.input.waiting());
}

// Waits until the page's service worker is in charge and has kept every
// file of the page (it has kept them all once it is active).
export async function waitUntilKept(page) {
  await page.evaluate(() => navigator.serviceWorker.ready.then(() => undefined));
  await page.waitForFunction(
    async () => {
      const names = await caches.keys();
      if (!names.length) return false;
      const cache = await caches.open(names[0]);
      return (await cache.keys()).length >= 10;
    },
    { timeout: 20_000, polling: 200 },
  );
}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// A folder for the pictures a person can look at, under build/.
export function artefacts() {
  const dir = process.env.VOLTARA_ARTEFACTS || path.resolve('build/web-test/artefacts');
  fs.mkdirSync(dir, { recursive: true });
  return dir;
}

// Waits until the program waits for the player with `test(text)` true of
// the screen; returns the text.
export async function waitForPrompt(page, test, what, seconds = 20) {
  const until = Date.now() + seconds * 1000;
  let text = '';
  while (Date.now() < until) {
    text = await screenText(page);
    if (test(text) && (await waitingForKey(page))) return text;
    await sleep(50);
  }
  throw new Error(`the page never waited at ${what}; it shows:\n${text}`);
}

// From a new page to mission 1's orders: the main menu's 1, the mission
// menu's 1.
export async function toOrders(page) {
  await waitForPrompt(page, (s) => s.includes('Elegir opci'), 'the main menu', 30);
  await page.keyboard.type('1\n');
  await waitForPrompt(page, (s) => s.includes('Elegir missi'), 'the mission menu');
  await page.keyboard.type('1\n');
  return waitForPrompt(page, (s) => s.includes('Cumplir ordenes'), 'the orders of mission 1');
}

// The mission's title, which the orders scroll off the top.
export const MISSION_1_TITLE = 'Mission 1 - Ataque a Pearl Harbor';

// The CPU time each process of the whole browser has used so far, in ms by
// process id: the browser, its renderers, the GPU process that composites
// the pages, its utilities; user and system time, from /proc (Linux only;
// the clock ticks are 10 ms).
export function browserCpu(browser) {
  const children = new Map();
  const used = new Map();
  for (const name of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    let stat;
    try {
      stat = fs.readFileSync(`/proc/${name}/stat`, 'utf8');
    } catch {
      continue; // gone meanwhile
    }
    // After the command's name, which may hold spaces: state, parent, ...
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    const parent = Number(fields[1]);
    if (!children.has(parent)) children.set(parent, []);
    children.get(parent).push(Number(name));
    used.set(Number(name), (Number(fields[11]) + Number(fields[12])) * 10);
  }
  const tree = new Map();
  const pending = [browser.process().pid];
  while (pending.length) {
    const pid = pending.pop();
    tree.set(pid, used.get(pid) || 0);
    pending.push(...(children.get(pid) || []));
  }
  return tree;
}

// The browser's CPU time in ms between two of browserCpu's counts: a
// process started meanwhile counts whole, one that ended is not known.
export function cpuMsBetween(before, after) {
  let ms = 0;
  for (const [pid, used] of after) ms += used - (before.get(pid) || 0);
  return ms;
}
