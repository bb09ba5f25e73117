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
  waitingForKey,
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

// A finger drawn down the screen and back up, as a player scrolling back
// would.
async function swipeDownAndUp(page) {
  const s = (await boxes(page)).screen;
  const x = s.left + s.width / 2;
  await page.touchscreen.touchStart(x, s.top + 5);
  for (let y = s.top + 5; y <= s.bottom - 5; y += 10) await page.touchscreen.touchMove(x, y);
  for (let y = s.bottom - 5; y >= s.top + 5; y -= 10) await page.touchscreen.touchMove(x, y);
  await page.touchscreen.touchEnd();
}

// Every key name the program takes from the page goes into window.taken:
// the bridge is frozen, so the recorder stands in for it as the page
// publishes it.
function recordTakenKeys(page) {
  return page.evaluateOnNewDocument(() => {
    window.taken = [];
    let bridge;
    Object.defineProperty(window, 'Voltara', {
      configurable: true,
      get: () => bridge,
      set: (real) => {
        bridge = Object.freeze({
          ...real,
          takeKey() {
            const name = real.takeKey();
            if (name !== null) window.taken.push(name);
            return name;
          },
        });
      },
    });
  });
}

// Scrolling back is for a screen that waits for the player: a swipe while
// the title shows or the plane flies is no key of the game's, neither an
// arrow queued behind the flight's own keys nor one that scrolls the main
// menu away as it comes.
test('a swipe at the title or in a flight reaches nothing of the game', async (t) => {
  await withPage(process.env.VOLTARA_WEB_PAGE, { deadline: 150, what: 'phone swipes' }, async ({ server, browser }) => {
    const page = await openPage(browser, 'about:blank');
    await page.setViewport(UPRIGHT);
    await recordTakenKeys(page);
    await page.goto(server.url);
    const TITLE = '<\\____';
    await waitForScreen(page, (s) => s.includes(TITLE), 'the title', 30);
    await page.evaluate(() => {
      window.taken = [];
    });
    const noArrows = async () => {
      const arrows = await page.evaluate(() => window.taken.filter((n) => /^Arrow/.test(n)));
      assert.equal(arrows.length, 0, `arrows taken by the game: ${arrows.join(' ')}`);
    };

    await t.test('at the title', async () => {
      await swipeDownAndUp(page);
      assert.ok((await screenText(page)).includes(TITLE), 'the swipe ended while the title showed');
      const menu = await waitForPrompt(page, (s) => s.includes('Elegir opci'), 'the main menu', 10);
      await noArrows();
      assert.ok(menu.includes('1 - INICIAR JUEGO'), `the main menu is in view: ${menu}`);
    });

    await t.test('in a flight', async () => {
      await toOrders(page);
      await page.keyboard.type('1\n');
      await waitForScreen(page, (s) => /\d+ KM/.test(s), 'a flight', 20);
      await page.evaluate(() => {
        window.taken = [];
      });
      const frames = await page.evaluate(() => VoltaraTesting.screen.stats.frames);
      for (let i = 0; i < 2; ++i) await swipeDownAndUp(page);
      await sleep(500);
      assert.equal(await waitingForKey(page), false, 'the flight went on without waiting');
      assert.ok((await page.evaluate(() => VoltaraTesting.screen.stats.frames)) > frames + 5, 'the flight went on');
      await noArrows();
    });
    assert.deepEqual(page.errors, [], 'errors in the page');
  });
});
