// The page on a phone (390x844 CSS px with touch, held upright and on its
// side): a swipe over the screen and the scroll buttons reach mission 1's
// title at its orders, which a phone could not scroll back to; every touch
// key is at least 44x44 CSS px; the screen sits at the top and nothing
// covers it; each key's name starts with the words it shows; on its side
// the screen takes the height. Pictures at 390x844,
// 844x390 and 1280x800 are kept for a person to look at.
import assert from 'node:assert/strict';
import path from 'node:path';
import { test } from 'node:test';
import {
  MISSION_1_TITLE,
  artefacts,
  openPage,
  screenText,
  sleep,
  toOrders,
  waitForPrompt,
  waitForScreen,
  withPage,
} from './lib.mjs';

const UPRIGHT = { width: 390, height: 844, hasTouch: true, isMobile: true, deviceScaleFactor: 1 };
const ON_ITS_SIDE = { width: 844, height: 390, hasTouch: true, isMobile: true, deviceScaleFactor: 1 };

// Where the screen, the keys and the window are, in CSS px.
function boxes(page) {
  return page.evaluate(() => {
    const rect = (e) => e.getBoundingClientRect().toJSON();
    return {
      screen: rect(document.getElementById('canvas')),
      keys: [...document.querySelectorAll('#keys button')].map((b) => ({ name: b.dataset.key, ...rect(b) })),
      width: window.innerWidth,
      height: window.innerHeight,
    };
  });
}

const overlaps = (a, b) =>
  a.left < b.right - 0.5 && b.left < a.right - 0.5 && a.top < b.bottom - 0.5 && b.top < a.bottom - 0.5;

function checkKeys(b, what) {
  assert.ok(b.keys.length >= 18, `${what}: ${b.keys.length} keys`);
  for (const k of b.keys) {
    assert.ok(k.width >= 44 && k.height >= 44, `${what}: key ${k.name} is ${k.width}x${k.height} CSS px`);
    assert.ok(
      k.left >= 0 && k.top >= 0 && k.right <= b.width + 0.5 && k.bottom <= b.height + 0.5,
      `${what}: key ${k.name} lies outside the window: ${JSON.stringify(k)}`,
    );
    assert.ok(!overlaps(k, b.screen), `${what}: key ${k.name} covers the screen`);
  }
  const s = b.screen;
  assert.ok(
    s.left >= 0 && s.top >= 0 && s.right <= b.width + 0.5 && s.bottom <= b.height + 0.5,
    `${what}: the screen lies outside the window: ${JSON.stringify(s)}`,
  );
}

test('the page on a phone', async (t) => {
  await withPage(process.env.VOLTARA_WEB_PAGE, { deadline: 240, what: 'phone' }, async ({ server, browser }) => {
    const pictures = artefacts();
    const page = await openPage(browser, 'about:blank');
    await page.setViewport(UPRIGHT);
    await page.goto(server.url);

    await t.test('upright: the screen at the top, the keys at the bottom, every key 44x44 or more', async () => {
      await waitForPrompt(page, (s) => s.includes('Elegir opci'), 'the main menu', 30);
      const b = await boxes(page);
      checkKeys(b, '390x844');
      assert.ok(b.screen.top <= 1, `the screen stands at the top: ${b.screen.top}`);
      const lowest = Math.max(...b.keys.map((k) => k.bottom));
      assert.ok(lowest >= b.height - 24, `the keys reach the bottom: ${lowest} of ${b.height}`);
      assert.ok(b.screen.width >= b.width - 12, `the screen takes the width: ${b.screen.width}`);
      await page.screenshot({ path: path.join(pictures, 'phone-390x844.png') });
    });

    // What a voice-control user says is what the key shows: a name that
    // does not start with the key's words cannot be spoken to it. One
    // character or a symbol is no words (an arrow, D).
    await t.test("every key's accessible name starts with the words it shows", async () => {
      const keys = await page.$$('#keys button');
      for (const key of keys) {
        const shown = (await key.evaluate((b) => b.innerText)).replace(/\s+/g, ' ').trim();
        const node = await page.accessibility.snapshot({ root: key, interestingOnly: false });
        if (shown.length < 2 || !/[\p{L}\p{N}]/u.test(shown)) continue;
        assert.ok(
          node.name.toLowerCase().startsWith(shown.toLowerCase()),
          `"${node.name}" for the key showing "${shown}"`,
        );
      }
    });

    await t.test("a swipe down over the screen brings back mission 1's title", async () => {
      await toOrders(page);
      assert.ok(!(await screenText(page)).includes(MISSION_1_TITLE), 'the title is off the top at the orders');
      const s = (await boxes(page)).screen;
      const x = s.left + s.width / 2;
      // A finger drawn down the screen, twice if the first does not reach.
      for (let i = 0; i < 3 && !(await screenText(page)).includes(MISSION_1_TITLE); ++i) {
        await page.touchscreen.touchStart(x, s.top + 5);
        for (let y = s.top + 5; y <= s.bottom - 5; y += 10) await page.touchscreen.touchMove(x, y);
        await page.touchscreen.touchEnd();
        await sleep(300);
      }
      await waitForScreen(page, (text) => text.includes(MISSION_1_TITLE), 'the title after a swipe', 5);
      await page.screenshot({ path: path.join(pictures, 'phone-swiped.png') });
      // A swipe up goes back to the orders; the swipe never reached the game.
      for (let i = 0; i < 3 && !(await screenText(page)).includes('Cumplir ordenes'); ++i) {
        await page.touchscreen.touchStart(x, s.bottom - 5);
        for (let y = s.bottom - 5; y >= s.top + 5; y -= 10) await page.touchscreen.touchMove(x, y);
        await page.touchscreen.touchEnd();
        await sleep(300);
      }
      await waitForPrompt(page, (text) => text.includes('Cumplir ordenes'), 'the orders after swiping back', 5);
      assert.equal(await page.evaluate(() => window.scrollY), 0, 'the page itself never scrolls');
    });

    await t.test("the scroll buttons bring back mission 1's title, and go back down", async () => {
      for (let i = 0; i < 4 && !(await screenText(page)).includes(MISSION_1_TITLE); ++i) {
        await page.tap('#keys [data-key="PageUp"]');
        await sleep(300);
      }
      await waitForScreen(page, (text) => text.includes(MISSION_1_TITLE), 'the title after Page Up', 5);
      for (let i = 0; i < 4 && !(await screenText(page)).includes('Cumplir ordenes'); ++i) {
        await page.tap('#keys [data-key="PageDown"]');
        await sleep(300);
      }
      await waitForPrompt(page, (text) => text.includes('Cumplir ordenes'), 'the orders after Page Down', 5);
    });

    await t.test('on its side: the screen takes the height, the keys beside it', async () => {
      await page.setViewport(ON_ITS_SIDE);
      await sleep(500);
      const b = await boxes(page);
      checkKeys(b, '844x390');
      // The largest whole cell the height allows (25 rows of 2 x cw).
      const cell = Math.floor(b.height / 50);
      assert.ok(b.screen.height >= 25 * 2 * cell - 0.5, `the screen is ${b.screen.height} px tall of ${b.height}`);
      for (const k of b.keys) {
        assert.ok(
          k.right <= b.screen.left + 0.5 || k.left >= b.screen.right - 0.5,
          `key ${k.name} is beside the screen`,
        );
      }
      await page.screenshot({ path: path.join(pictures, 'phone-844x390.png') });
    });

    await t.test("a computer's window: the picture at 1280x800", async () => {
      const computer = await openPage(browser, server.url, { width: 1280, height: 800 });
      await waitForPrompt(computer, (s) => s.includes('Elegir opci'), 'the main menu', 30);
      await computer.screenshot({ path: path.join(pictures, 'window-1280x800.png') });
      assert.deepEqual(computer.errors, [], 'errors in the page');
    });
    assert.deepEqual(page.errors, [], 'errors in the page');
  });
});
