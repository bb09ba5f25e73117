// The page on small phones: on their side (568x320 at 2x, 640x280 at 1x and
// 2x) the screen takes most of the height and the keys stand beside it,
// none over it; upright at 320x480 at 1x, where no whole cell fits the
// width, the page says the screen is not sharp there, and does not say so
// where it is.
import assert from 'node:assert/strict';
import path from 'node:path';
import { test } from 'node:test';
import { artefacts, openPage, sleep, waitForPrompt, withPage } from './lib.mjs';

const phone = (width, height, deviceScaleFactor) => ({
  width,
  height,
  deviceScaleFactor,
  hasTouch: true,
  isMobile: true,
});

function boxes(page) {
  return page.evaluate(() => {
    const rect = (e) => e.getBoundingClientRect().toJSON();
    return {
      screen: rect(document.getElementById('canvas')),
      keys: [...document.querySelectorAll('#keys button, #guide-open')].map((b) => ({
        name: b.dataset.key || b.id,
        ...rect(b),
      })),
      width: window.innerWidth,
      height: window.innerHeight,
    };
  });
}

const overlaps = (a, b) =>
  a.left < b.right - 0.5 && b.left < a.right - 0.5 && a.top < b.bottom - 0.5 && b.top < a.bottom - 0.5;

test('small phones', async (t) => {
  await withPage(process.env.VOLTARA_WEB_PAGE, { deadline: 200, what: 'small phones' }, async ({ server, browser }) => {
    const pictures = artefacts();
    const page = await openPage(browser, 'about:blank');

    for (const [width, height, scale] of [
      [568, 320, 2],
      [640, 280, 1],
      [640, 280, 2],
    ]) {
      await t.test(
        `on its side at ${width}x${height}, ${scale}x: the screen takes 85 % of the height, no key over it`,
        async () => {
          await page.setViewport(phone(width, height, scale));
          await page.goto(server.url);
          await waitForPrompt(page, (s) => s.includes('Elegir opci'), 'the main menu', 30);
          await sleep(300);
          const b = await boxes(page);
          await page.screenshot({ path: path.join(pictures, `phone-${width}x${height}@${scale}.png`) });
          assert.ok(b.screen.height >= 0.85 * b.height, `the screen is ${b.screen.height} px tall of ${b.height}`);
          const s = b.screen;
          assert.ok(
            s.left >= 0 && s.top >= 0 && s.right <= b.width + 0.5 && s.bottom <= b.height + 0.5,
            `the screen lies outside the window: ${JSON.stringify(s)}`,
          );
          assert.ok(b.keys.length >= 19, `${b.keys.length} keys`);
          for (const k of b.keys) {
            assert.ok(!overlaps(k, s), `key ${k.name} covers the screen: ${JSON.stringify(k)}`);
            assert.ok(
              k.left >= 0 && k.top >= 0 && k.right <= b.width + 0.5 && k.bottom <= b.height + 0.5,
              `key ${k.name} lies outside the window: ${JSON.stringify(k)}`,
            );
            // The least a touch target may be (WCAG's 24 CSS px).
            assert.ok(k.width >= 24 && k.height >= 24, `key ${k.name} is ${k.width}x${k.height} CSS px`);
          }
          assert.equal(await page.$eval('#blurred', (e) => e.hidden), true, 'a sharp screen said not to be');
        },
      );
    }

    await t.test('upright at 320x480, 1x: whole device pixels, or a word that they are not', async () => {
      await page.setViewport(phone(320, 480, 1));
      await page.goto(server.url);
      await waitForPrompt(page, (s) => s.includes('Elegir opci'), 'the main menu', 30);
      const shown = await page.evaluate(() => {
        const g = VoltaraTesting.screen.geometry();
        const box = VoltaraTesting.screen.canvas.getBoundingClientRect();
        const notice = document.getElementById('blurred');
        return {
          whole: Math.abs(box.width * g.dpr - 80 * g.cw) < 0.5,
          notice: Boolean(notice && !notice.hidden),
          noticeBox: notice && notice.getBoundingClientRect().toJSON(),
          height: window.innerHeight,
        };
      });
      await page.screenshot({ path: path.join(pictures, 'phone-320x480.png') });
      assert.ok(shown.whole || shown.notice, `the screen scaled down, and nothing said: ${JSON.stringify(shown)}`);
      if (shown.notice) {
        assert.ok(shown.noticeBox.height > 0 && shown.noticeBox.bottom <= shown.height + 0.5, 'the word in view');
      }
    });

    await t.test("a phone's usual size, 390x844: sharp, and nothing said", async () => {
      await page.setViewport(phone(390, 844, 3));
      await page.goto(server.url);
      await waitForPrompt(page, (s) => s.includes('Elegir opci'), 'the main menu', 30);
      assert.equal(await page.$eval('#blurred', (e) => e.hidden), true);
    });
    assert.deepEqual(page.errors, [], 'errors in the page');
  });
});
