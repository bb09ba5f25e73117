// The page's figures, printed and not judged: the size of what a player
// downloads (raw and gzip), the time from loading the page to the title in
// headless Chromium, and the time one render takes in the browser
// (bench/web_render_bench.cpp). Run by scripts/bench-web.sh.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { launch, serve } from '../tests/web/lib.mjs';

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
    console.log(`  ${name.padEnd(14)} ${String(data.length).padStart(8)} B raw ${String(packed).padStart(8)} B gzip`);
  }
  console.log(`  ${'total'.padEnd(14)} ${String(raw).padStart(8)} B raw ${String(gz).padStart(8)} B gzip`);
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

async function timeToTitle(browser, url) {
  const times = [];
  for (let i = 0; i < LOADS; ++i) {
    // A fresh context each time: nothing cached.
    const context = await browser.createBrowserContext();
    const tab = await context.newPage();
    await tab.setViewport({ width: 1280, height: 800 });
    await tab.evaluateOnNewDocument(() => {
      window.addEventListener('DOMContentLoaded', () => {
        const mirror = document.getElementById('texto');
        new MutationObserver(() => {
          const title = mirror.textContent.includes('<\\____');
          if (title && !window.titleAt) window.titleAt = performance.now();
        }).observe(mirror, { subtree: true, characterData: true, childList: true });
      });
    });
    await tab.goto(url);
    await tab.waitForFunction(() => window.titleAt, { timeout: 60_000 });
    times.push(await tab.evaluate(() => window.titleAt));
    await context.close();
  }
  console.log(`Load to title (${LOADS} loads, fresh cache, ms from navigation start):` +
    ` median ${median(times).toFixed(0)}, min ${Math.min(...times).toFixed(0)}, max ${Math.max(...times).toFixed(0)}`);
}

async function renderTimes(browser, url) {
  const tab = await browser.newPage();
  await tab.setViewport({ width: 1280, height: 800 });
  await tab.goto(`${url}web_render_bench.html`);
  await tab.waitForFunction(() => window.benchResults && window.benchResults.length === 2, { timeout: 120_000 });
  const results = await tab.evaluate(() => window.benchResults);
  const cell = await tab.evaluate(() => Voltara.screen.geometry());
  console.log(`One render in the browser (canvas ${80 * cell.cw}x${cell.rows * cell.ch}, cells ${cell.cw}x${cell.ch}):`);
  for (const r of results) {
    console.log(`  ${r.name.padEnd(13)} median ${r.median_us.toFixed(1)} us, mean ${r.mean_us.toFixed(1)} us,` +
      ` p99 ${r.p99_us.toFixed(1)} us, max ${r.max_us.toFixed(1)} us over ${r.renders} renders`);
  }
}

sizes();
const server = await serve(page);
const testServer = await serve(testPages);
const browser = await launch();
try {
  await timeToTitle(browser, server.url);
  await renderTimes(browser, testServer.url);
} finally {
  await browser.close();
  server.close();
  testServer.close();
}
