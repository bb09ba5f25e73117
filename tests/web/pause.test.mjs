// The game pauses while its page is hidden (another tab in front) and goes
// on where it was when shown again: a wait counts only the time the page is
// shown, and a flight stops between ticks.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { openPage, screenText, sleep, waitForScreen, withPage } from './lib.mjs';

const TITLE_MS = 4000;
const distance = (text) => {
  const m = /(\d+) KM/.exec(text);
  return m ? Number(m[1]) : -1;
};

test('a hidden page pauses the game', async (t) => {
  await withPage(process.env.VOLTARA_WEB_PAGE, { deadline: 120, what: 'pause' }, async ({ server, browser }) => {
    const page = await openPage(browser, 'about:blank');
    // The page's own clock stamps when the title and the menu appear and
    // when the page is hidden and shown.
    await page.evaluateOnNewDocument(() => {
      window.stamps = {};
      document.addEventListener('visibilitychange', () => {
        window.stamps[document.hidden ? 'hidden' : 'shown'] = performance.now();
      });
      window.addEventListener('DOMContentLoaded', () => {
        new MutationObserver(() => {
          const text = document.getElementById('text').textContent;
          if (!window.stamps.title && text.includes('<\\____')) window.stamps.title = performance.now();
          if (!window.stamps.menu && text.includes('M E N U')) window.stamps.menu = performance.now();
        }).observe(document.getElementById('text'), { subtree: true, characterData: true, childList: true });
      });
    });
    // A second tab to bring in front; opening it hides the first, so the
    // game's page comes back in front before it loads.
    const other = await browser.newPage();
    await page.bringToFront();
    await page.goto(server.url);
    assert.equal(await page.evaluate(() => document.hidden), false);

    await t.test('a wait stops while the page is hidden', async () => {
      await page.waitForFunction(() => window.stamps.title, { timeout: 30_000 });
      await sleep(1000);
      await other.bringToFront();
      assert.equal(await page.evaluate(() => document.hidden), true);
      // Longer than the whole title wait.
      await sleep(TITLE_MS + 2000);
      assert.equal(await page.evaluate(() => window.stamps.menu), undefined, 'the menu came while hidden');
      await page.bringToFront();
      await page.waitForFunction(() => window.stamps.menu, { timeout: 20_000 });
      const s = await page.evaluate(() => window.stamps);
      const shownBefore = s.hidden - s.title;
      // The rest of the title's time runs after the page is shown again
      // (less a little for the timers' granularity).
      assert.ok(
        s.menu - s.shown >= TITLE_MS - shownBefore - 100,
        `the menu came ${Math.round(s.menu - s.shown)} ms after showing, ` +
          `${Math.round(TITLE_MS - shownBefore)} ms were left`,
      );
    });

    await t.test('a flight stops between ticks while hidden, and goes on when shown', async () => {
      await waitForScreen(page, (s) => s.includes('Elegir opci'), 'the main menu');
      await page.keyboard.type('1\n');
      await waitForScreen(page, (s) => s.includes('Elegir missi'), 'the mission menu');
      await page.keyboard.type('1\n');
      await waitForScreen(page, (s) => s.includes('Cumplir ordenes'), 'the orders');
      await page.keyboard.type('1\n');
      await waitForScreen(page, (s) => distance(s) > 5, 'a flight');

      await other.bringToFront();
      await sleep(300);
      const hidden = distance(await screenText(page));
      await sleep(2000);
      assert.equal(distance(await screenText(page)), hidden, 'the flight went on while hidden');
      await page.bringToFront();
      await waitForScreen(page, (s) => distance(s) > hidden, 'the flight going on', 10);
    });
    assert.deepEqual(page.errors, []);
  });
});
