// Nothing moves while the page loads: on a phone the touch keys have their
// place from the first paint, before the page's script has run, so the
// screen's frame and what stands in it ("Cargando", the guide's button) stay
// put when the script shows the keys. The scripts come a second late, as on
// a slow mobile connection, so that the page is painted before they run;
// the browser's own count of layout shifts must stay at nothing, upright,
// on its side and on a computer.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { openPage, sleep, waitForPrompt, withPage } from './lib.mjs';

const CASES = [
  { what: 'a phone upright', width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true },
  { what: 'a phone on its side', width: 844, height: 390, deviceScaleFactor: 3, hasTouch: true, isMobile: true },
  { what: 'a small phone on its side', width: 568, height: 320, deviceScaleFactor: 2, hasTouch: true, isMobile: true },
  { what: 'a computer', width: 1280, height: 800, deviceScaleFactor: 1, hasTouch: false, isMobile: false },
];
const SCRIPT_DELAY_MS = 1000;

test('nothing moves while the page loads', async (t) => {
  await withPage(process.env.VOLTARA_WEB_PAGE, { deadline: 200, what: 'layout shift' }, async ({ server, browser }) => {
    for (const { what, ...viewport } of CASES) {
      await t.test(what, async () => {
        const page = await openPage(browser, 'about:blank');
        await page.setViewport(viewport);
        await page.evaluateOnNewDocument(() => {
          window.shifts = [];
          new PerformanceObserver((list) => {
            for (const e of list.getEntries()) {
              if (!e.hadRecentInput)
                window.shifts.push({
                  value: e.value,
                  from: e.sources.map((s) => s.node && (s.node.id || s.node.nodeName)),
                });
            }
          }).observe({ type: 'layout-shift', buffered: true });
        });
        await page.setRequestInterception(true);
        page.on('request', (request) => {
          if (/\.js$/.test(new URL(request.url()).pathname)) setTimeout(() => request.continue(), SCRIPT_DELAY_MS);
          else request.continue();
        });
        await page.goto(server.url);
        await waitForPrompt(page, (s) => s.includes('Elegir opci'), 'the main menu', 30);
        await sleep(500);
        const shifts = await page.evaluate(() => window.shifts);
        const total = shifts.reduce((sum, s) => sum + s.value, 0);
        assert.ok(total < 0.001, `layout shifts adding to ${total.toFixed(4)}: ${JSON.stringify(shifts)}`);
        assert.deepEqual(page.errors, [], 'errors in the page');
        await page.close({ runBeforeUnload: false });
      });
    }
  });
});
