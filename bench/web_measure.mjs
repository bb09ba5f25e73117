// The page's figures, printed and not judged, each beside what it is
// measured against in the same run (our machines are noisy): the size of
// what a player downloads (raw and gzip); the time from loading the page to
// the title beside a blank page's load and a page that only paints a
// canvas of the game's size, all served the same way; the time one
// render takes in the browser, a flight tick beside a whole-screen repaint,
// each as the program's call alone and with the view's paint
// (bench/web_render_bench.cpp), and the whole browser's CPU time while the
// colours change at every frame; the main thread's time and the whole
// browser's CPU time (all its processes, the compositor's included) over
// 10 s idle at a menu beside 10 s of a blank page; and a flight's pace
// while the window is resized beside its pace without, with the whole
// browser's CPU time over the flight left alone. Run by
// scripts/bench-web.sh.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { browserCpu, cpuMsBetween, launch, serve, sleep, toOrders, waitForPrompt } from '../tests/web/lib.mjs';

const page = process.env.VOLTARA_WEB_PAGE || path.resolve('build/web');
const testPages = process.env.VOLTARA_WEB_TEST_PAGES || path.resolve('build/web-test');
const LOADS = 7;

function sizes() {
  let raw = 0;
  let gz = 0;
  console.log('Download (build/web/):');
  for (const name of fs.readdirSync(page).sort()) {
    const data = fs.readFileSync(path.join(page, name));
    const packed = zlib.gzipSync(data, { level: 9 }).length;
    raw += data.length;
    gz += packed;
    console.log(`  ${name.padEnd(30)} ${String(data.length).padStart(8)} B raw ${String(packed).padStart(8)} B gzip`);
  }
  console.log(`  ${'total'.padEnd(30)} ${String(raw).padStart(8)} B raw ${String(gz).padStart(8)} B gzip`);
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const summary = (xs) =>
  `median ${median(xs).toFixed(0)}, min ${Math.min(...xs).toFixed(0)}, max ${Math.max(...xs).toFixed(0)}`;

// A fresh context each time: nothing cached, no service worker.
async function freshTab(browser) {
  const context = await browser.createBrowserContext();
  const tab = await context.newPage();
  await tab.setViewport({ width: 1280, height: 800 });
  return { tab, close: () => context.close() };
}

// Milliseconds from navigation start to the title's first frame.
async function toTitle(browser, url) {
  const { tab, close } = await freshTab(browser);
  await tab.evaluateOnNewDocument(() => {
    document.addEventListener('voltara-first-frame', () => {
      window.titleAt = performance.now();
    });
  });
  await tab.goto(url);
  await tab.waitForFunction(() => window.titleAt, { timeout: 60_000 });
  const at = await tab.evaluate(() => window.titleAt);
  await close();
  return at;
}

// Milliseconds from navigation start to a blank page's load event.
async function blankLoad(browser, url) {
  const { tab, close } = await freshTab(browser);
  await tab.goto(url, { waitUntil: 'load' });
  const at = await tab.evaluate(() => performance.getEntriesByType('navigation')[0].loadEventEnd);
  await close();
  return at;
}

async function loads(browser, url, blankUrl) {
  const title = [];
  const blank = [];
  const canvas = [];
  // Taken in turns, so that the machine's load falls on all alike.
  for (let i = 0; i < LOADS; ++i) {
    title.push(await toTitle(browser, url));
    blank.push(await blankLoad(browser, blankUrl));
    canvas.push(await toTitle(browser, `${blankUrl}lienzo.html`));
  }
  console.log(`Load (${LOADS} loads each, in turns, fresh cache, ms from navigation start):`);
  console.log(`  the page to its title  ${summary(title)}`);
  console.log(`  a blank page to load   ${summary(blank)}`);
  console.log(`  one script, a canvas   ${summary(canvas)}`);
  console.log(
    `  difference of medians  ${(median(title) - median(blank)).toFixed(0)} (the canvas page: ${(median(canvas) - median(blank)).toFixed(0)})`,
  );
}

async function renderTimes(browser, url) {
  const { tab, close } = await freshTab(browser);
  // The program renders without yielding and may start before the load
  // event, which then waits for it.
  await tab.goto(`${url}web_render_bench.html`, { timeout: 0 });
  await tab.waitForFunction(() => window.benchResults && window.benchResults.length === 4, { timeout: 120_000 });
  const results = await tab.evaluate(() => window.benchResults);
  const cell = await tab.evaluate(() => VoltaraTesting.screen.geometry());
  console.log(
    `One render in the browser (canvas ${80 * cell.cw}x${cell.rows * cell.ch}, cells ${cell.cw}x${cell.ch};` +
      ' the browser rounds its clock to 0.1 ms, so the means say more than the medians):',
  );
  for (const r of results) {
    console.log(
      `  ${r.name.padEnd(21)} median ${r.median_us.toFixed(1)} us, mean ${r.mean_us.toFixed(1)} us,` +
        ` p99 ${r.p99_us.toFixed(1)} us, max ${r.max_us.toFixed(1)} us over ${r.renders} renders`,
    );
  }
  const mean = (name) => results.find((r) => r.name === name).mean_us;
  console.log(
    `  whole screen / flight tick, painted: ${(mean('whole screen, painted') / mean('flight tick, painted')).toFixed(1)} (means)`,
  );
  await close();
}

// The main thread's busy time over `seconds`, from the browser's own count,
// and the whole browser's CPU time meanwhile (all its processes: the
// compositor's work is not the page's main thread's).
async function busy(tab, seconds) {
  const cdp = await tab.createCDPSession();
  await cdp.send('Performance.enable');
  const task = async () =>
    (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  const browser = tab.browser();
  const before = await task();
  const cpuBefore = browserCpu(browser);
  await sleep(seconds * 1000);
  const cpu = cpuMsBetween(cpuBefore, browserCpu(browser));
  return { main: (await task()) - before, cpu };
}

async function idle(browser, url, blankUrl) {
  const game = await freshTab(browser);
  await game.tab.goto(url);
  await waitForPrompt(game.tab, (s) => s.includes('Elegir opci'), 'the main menu', 30);
  await game.tab.keyboard.type('7'); // the cursor blinks at the prompt
  await sleep(500);
  const atMenu = await busy(game.tab, 10);
  await game.close();
  const blank = await freshTab(browser);
  await blank.tab.goto(blankUrl);
  await sleep(2000); // the game's tab gone quiet
  const atBlank = await busy(blank.tab, 10);
  await blank.close();
  console.log('10 s idle: the main thread (s of tasks), the whole browser (ms of CPU, all its processes):');
  console.log(`  at the main menu       ${atMenu.main.toFixed(3)} s, ${atMenu.cpu} ms`);
  console.log(`  a blank page           ${atBlank.main.toFixed(3)} s, ${atBlank.cpu} ms`);
}

// The whole browser's CPU time over 5 s of a full screen drawn at every
// frame of the browser through the program's own entry point, its colours
// changing every time, beside the same screen drawn in colours that stay:
// what a change of colours costs with the compositor's work counted, which
// the render's timing above cannot see.
async function colourChanges(browser, url) {
  const during = async (changing) => {
    const { tab, close } = await freshTab(browser);
    await tab.goto(url);
    await waitForPrompt(tab, (s) => s.includes('Elegir opci'), 'the main menu', 30);
    await tab.evaluate((changing) => {
      const cells = new Uint8Array(80 * 25).map((_, i) => (Math.floor(i / 80) % 2 ? 205 : 65 + (i % 26)));
      let n = 0;
      const step = () => {
        n += 1;
        const [bg, fg] = changing && n % 2 ? [15, 0] : [0, 10];
        window.Voltara.draw(cells, 25, bg, fg, 0, 0, false, false, 0, true);
        requestAnimationFrame(step);
      };
      requestAnimationFrame(step);
    }, changing);
    await sleep(500);
    const before = browserCpu(browser);
    await sleep(5000);
    const cpu = cpuMsBetween(before, browserCpu(browser));
    await close();
    return cpu;
  };
  const changing = await during(true);
  const steady = await during(false);
  console.log("5 s of a full screen drawn at every browser frame, the whole browser's CPU:");
  console.log(`  its colours changing every time  ${changing} ms`);
  console.log(`  its colours the same             ${steady} ms`);
}

// The distance a flight counts in 8 s, with the window left alone or
// dragged to and fro: 10 px narrower or wider every 20 ms between 1280 and
// 1100 px, so that the cell size changes now and then, as in a real drag.
async function pace(browser, url) {
  const { tab, close } = await freshTab(browser);
  await tab.goto(url);
  await toOrders(tab);
  await tab.keyboard.type('1\n');
  // The count as the screen shows it; something drawn over it for a moment
  // is waited out.
  const km = async () => {
    for (let tries = 0; tries < 20; ++tries) {
      const m = /(\d+) KM/.exec(await tab.$eval('#text', (e) => e.textContent));
      if (m) return Number(m[1]);
      await sleep(25);
    }
    return -1;
  };
  const until = Date.now() + 20_000;
  while ((await km()) < 1 && Date.now() < until) await sleep(50);
  const run = async (resizing) => {
    const start = await km();
    const cpuBefore = browserCpu(browser);
    const stop = Date.now() + 8000;
    let i = 0;
    while (Date.now() < stop) {
      if (resizing) {
        const step = i++ % 36;
        await tab.setViewport({ width: 1280 - 10 * (step < 18 ? step : 36 - step), height: 800 });
      }
      await sleep(20);
    }
    return { km: (await km()) - start, cpu: cpuMsBetween(cpuBefore, browserCpu(browser)) };
  };
  const still = await run(false);
  const resized = await run(true);
  await close();
  console.log(
    `A flight's pace (KM in 8 s; 70 ms ticks make at most 114): window left alone ${still.km}, dragged to and fro ${resized.km}`,
  );
  console.log(`  the whole browser's CPU over the 8 s left alone: ${still.cpu} ms`);
}

sizes();
const blankDir = fs.mkdtempSync(path.join(os.tmpdir(), 'voltara-blank-'));
fs.writeFileSync(
  path.join(blankDir, 'index.html'),
  '<!doctype html><html lang="es"><meta charset="utf-8"><title>-</title></html>\n',
);
// The least a game drawn on a canvas takes, served the same way: one script
// that paints a canvas of the game's size at this window (80 x 25 cells of
// 16 x 32) and a word on it, and says so as the game's first frame does.
fs.writeFileSync(
  path.join(blankDir, 'lienzo.html'),
  '<!doctype html><html lang="es"><meta charset="utf-8"><title>-</title><script defer src="lienzo.js"></script><body></body></html>\n',
);
fs.writeFileSync(
  path.join(blankDir, 'lienzo.js'),
  `
const canvas = document.body.appendChild(document.createElement('canvas'));
canvas.width = 1280;
canvas.height = 800;
const ctx = canvas.getContext('2d', { alpha: false });
ctx.fillRect(0, 0, canvas.width, canvas.height);
ctx.font = '28px monospace';
ctx.fillStyle = '#c0c0c0';
ctx.fillText('VOLTARA', 16, 32);
document.dispatchEvent(new Event('voltara-first-frame'));
`,
);
const server = await serve(page);
const testServer = await serve(testPages);
const blankServer = await serve(blankDir);
const browser = await launch();
try {
  await loads(browser, server.url, blankServer.url);
  await renderTimes(browser, testServer.url);
  await idle(browser, server.url, blankServer.url);
  await colourChanges(browser, server.url);
  await pace(browser, server.url);
} finally {
  await browser.close();
  server.close();
  testServer.close();
  blankServer.close();
  fs.rmSync(blankDir, { recursive: true, force: true });
}
