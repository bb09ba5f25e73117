// The page's keys as the game receives them, through the page's own key
// source (keys_probe.cpp prints every code it reads): the keyboard as the
// terminal delivers the same keys, the mouse wheel and Page Up/Down for
// scrolling back, the touch buttons; and no key of the game left to the
// browser to scroll or navigate the page.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { sleep, withPage } from './lib.mjs';

const PREFIX = 224;

// Every key the game takes by name, and characters as the code page has them.
const KEYS = [
  ['ArrowLeft', [PREFIX, 75]],
  ['ArrowRight', [PREFIX, 77]],
  ['ArrowUp', [PREFIX, 72]],
  ['ArrowDown', [PREFIX, 80]],
  ['PageUp', [PREFIX, 73]],
  ['PageDown', [PREFIX, 81]],
  ['Home', [PREFIX, 71]],
  ['End', [PREFIX, 79]],
  ['Insert', [PREFIX, 82]],
  ['Delete', [PREFIX, 83]],
  ['Enter', [13]],
  ['Backspace', [8]],
  ['Space', [32]],
  ['KeyD', [100]],
  ['KeyF', [102]],
  ['Digit7', [55]],
  ['Slash', [47]],
];

// Characters beyond ASCII, typed as a Spanish keyboard types them.
const CHARACTERS = [
  ['ñ', [164]],
  ['Ñ', [165]],
  ['é', [130]],
  ['á', [160]],
  ['¡', [173]],
  ['€', []], // not in the code page: no key
];

test('keys, wheel and touch buttons become the game codes', async (t) => {
  await withPage(process.env.VOLTARA_WEB_TEST_PAGES, { deadline: 120, what: 'keys' }, async ({ server, browser }) => {
    const page = await browser.newPage();
    const codes = [];
    page.on('console', (m) => {
      const match = /^code (\d+)$/.exec(m.text());
      if (match) codes.push(Number(match[1]));
    });
    await page.setViewport({ width: 800, height: 600, hasTouch: true });
    await page.goto(`${server.url}keys_probe.html`);
    await page.waitForFunction(() => VoltaraTesting.input.waiting(), { timeout: 30_000 });
    // Every keydown the page handled, with whether the browser may still act
    // on it; this listener runs after the page's.
    await page.evaluate(() => {
      window.seen = [];
      window.addEventListener('keydown', (e) => window.seen.push([e.key, e.defaultPrevented]));
    });

    // The codes that arrive after an action; `count` of them, then a pause
    // that would let stray ones in.
    const codesOf = async (action, count) => {
      codes.length = 0;
      await action();
      const until = Date.now() + 10_000;
      while (codes.length < count && Date.now() < until) await sleep(20);
      await sleep(150);
      return [...codes];
    };

    await t.test('the keys the terminal delivers, and kept from the browser', async () => {
      for (const [key, want] of KEYS) {
        assert.deepEqual(await codesOf(() => page.keyboard.press(key), want.length), want, key);
      }
      assert.deepEqual(await codesOf(() => page.keyboard.press('D', { text: 'D' }), 1), [68], 'capital D');
      const seen = await page.evaluate(() => window.seen);
      for (const [key, prevented] of seen) assert.ok(prevented, `${key} reached the browser`);
    });

    await t.test('characters as their code-page bytes', async () => {
      const cdp = await page.createCDPSession();
      for (const [ch, want] of CHARACTERS) {
        const got = await codesOf(async () => {
          await cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', key: ch, text: ch });
          await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', key: ch });
        }, want.length);
        assert.deepEqual(got, want, ch);
      }
    });

    await t.test("other keys are ignored and stay the browser's", async () => {
      await page.evaluate(() => {
        window.seen = [];
      });
      const got = await codesOf(async () => {
        for (const key of ['F2', 'Escape', 'Tab', 'Shift', 'CapsLock']) await page.keyboard.press(key);
        // Ctrl and Alt combinations are the browser's: copy, find, menus.
        await page.keyboard.down('Control');
        await page.keyboard.press('KeyC');
        await page.keyboard.up('Control');
        await page.keyboard.down('Alt');
        await page.keyboard.press('KeyD');
        await page.keyboard.up('Alt');
        await page.keyboard.press('KeyZ');
      }, 1);
      assert.deepEqual(got, [122], 'only the z after them');
      const seen = await page.evaluate(() => window.seen);
      for (const [key, prevented] of seen) assert.equal(prevented, key === 'z', `${key}`);
    });

    await t.test('the mouse wheel over the screen: an Up or Down per notch', async () => {
      const box = await page.$eval('#screen', (e) => {
        const r = e.getBoundingClientRect();
        return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
      });
      await page.mouse.move(box.x, box.y);
      assert.deepEqual(await codesOf(() => page.mouse.wheel({ deltaY: 100 }), 2), [PREFIX, 80], 'one notch down');
      assert.deepEqual(
        await codesOf(() => page.mouse.wheel({ deltaY: -300 }), 6),
        [PREFIX, 72, PREFIX, 72, PREFIX, 72],
        'three notches up',
      );
      // A touchpad's small steps add up to a notch.
      const small = await codesOf(async () => {
        for (let i = 0; i < 4; ++i) await page.mouse.wheel({ deltaY: 30 });
      }, 2);
      assert.deepEqual(small, [PREFIX, 80], 'four small steps down');
      const scrolled = await page.evaluate(() => [window.scrollX, window.scrollY]);
      assert.deepEqual(scrolled, [0, 0]);
    });

    await t.test('touch buttons under the screen play the whole game', async () => {
      assert.equal(await page.$eval('#keys', (e) => e.hidden), false, 'buttons shown on a touch screen');
      const want = {
        ArrowLeft: [PREFIX, 75],
        ArrowRight: [PREFIX, 77],
        d: [100],
        f: [102],
        Backspace: [8],
        Enter: [13],
        PageUp: [PREFIX, 73],
        PageDown: [PREFIX, 81],
      };
      for (let digit = 0; digit <= 9; ++digit) want[String(digit)] = [48 + digit];
      const names = await page.$$eval('#keys [data-key]', (bs) => bs.map((b) => b.dataset.key));
      assert.deepEqual(names.sort(), Object.keys(want).sort());
      for (const [name, codes] of Object.entries(want)) {
        const got = await codesOf(() => page.tap(`#keys [data-key="${name}"]`), codes.length);
        assert.deepEqual(got, codes, `button ${name}`);
      }
      // The screen and the buttons both fit the window, and no button
      // covers the screen.
      const fits = await page.evaluate(() => {
        const screen = document.getElementById('screen').getBoundingClientRect();
        return [...document.querySelectorAll('#keys button')].every((b) => {
          const k = b.getBoundingClientRect();
          const apart =
            k.right <= screen.left + 0.5 ||
            k.left >= screen.right - 0.5 ||
            k.bottom <= screen.top + 0.5 ||
            k.top >= screen.bottom - 0.5;
          return apart && k.bottom <= window.innerHeight + 0.5 && k.right <= window.innerWidth + 0.5;
        });
      });
      assert.ok(fits, 'the buttons sit beside or under the screen, inside the window');
    });
  });
});
