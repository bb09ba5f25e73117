// A touch arrow held down during a flight moves the plane while the finger
// is down and stops it within a tick of the finger lifting: the button's
// repeat never queues more than the game takes (one code a tick, an arrow
// being two).
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { screenText, sleep, toOrders, openPage, waitForScreen, withPage } from './lib.mjs';

const UPRIGHT = { width: 390, height: 844, hasTouch: true, isMobile: true, deviceScaleFactor: 1 };

// The column of the plane's wings, or -1 when it is not on the screen.
function column(text) {
  for (const row of text.split('\n')) {
    const c = row.indexOf('-*=0=*-');
    if (c >= 0) return c;
  }
  return -1;
}

test('a held touch arrow stops with the finger', async () => {
  await withPage(process.env.VOLTARA_WEB_PAGE, { deadline: 180, what: 'touch hold' }, async ({ server, browser }) => {
    const page = await openPage(browser, 'about:blank');
    await page.setViewport(UPRIGHT);
    await page.goto(server.url);
    await toOrders(page);
    await page.keyboard.type('1\n');
    await waitForScreen(page, (s) => column(s) >= 0 && /[1-9]\d* KM/.test(s), 'a flight', 20);

    const box = await (await page.$('#keys [data-key="ArrowLeft"]')).boundingBox();
    const planeNow = async () => column(await waitForScreen(page, (s) => column(s) >= 0, 'the plane', 10));
    // An enemy may bring the plane down meanwhile (it is off the screen a
    // while): then again.
    let start;
    let lifted;
    let after;
    for (let attempt = 0; attempt < 3; ++attempt) {
      // To the right edge first, so that the left has room for everything
      // a backlog of arrows would do.
      for (let i = 0; i < 40; ++i) {
        const before = await planeNow();
        await page.keyboard.press('ArrowRight');
        try {
          await waitForScreen(page, (s) => column(s) > before, 'the plane to the right', 1);
        } catch {
          break;
        }
      }
      start = await planeNow();

      await page.touchscreen.touchStart(box.x + box.width / 2, box.y + box.height / 2);
      await sleep(1500);
      await page.touchscreen.touchEnd();
      lifted = column(await screenText(page));
      await sleep(1200);
      after = column(await screenText(page));
      if (lifted >= 0 && after >= 0) break;
    }

    assert.ok(lifted >= 0 && after >= 0, `the plane is still flying: ${lifted}, ${after}`);
    assert.ok(start - lifted >= 8, `the held arrow moved the plane: from ${start} to ${lifted}`);
    // One move (two columns) may be under way as the finger lifts.
    assert.ok(lifted - after <= 2, `the plane went on from ${lifted} to ${after} after the finger lifted`);
    assert.deepEqual(page.errors, [], 'errors in the page');
  });
});
