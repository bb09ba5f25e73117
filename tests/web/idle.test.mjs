// What the page costs when nothing changes: at a menu waiting for a number
// no animation runs, no frame is drawn and the page is restyled only by the
// cursor's blink; after a bell the sound stops costing anything; and a
// burst of resizes lays the page out once per animation frame.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { openPage, sleep, waitForPrompt, withPage } from './lib.mjs';

// The browser's own counts of style and layout work.
async function counts(cdp) {
  const { metrics } = await cdp.send('Performance.getMetrics');
  const get = (name) => metrics.find((m) => m.name === name).value;
  return { styles: get('RecalcStyleCount'), layouts: get('LayoutCount') };
}

test('nothing runs when nothing changes', async (t) => {
  await withPage(process.env.VOLTARA_WEB_PAGE, { deadline: 180, what: 'idle' }, async ({ server, browser }) => {
    const page = await openPage(browser, server.url, { width: 1024, height: 700 });
    const cdp = await page.createCDPSession();
    await cdp.send('Performance.enable');

    await t.test('an idle menu: no animation, no frame, a restyle per blink at most', async () => {
      await waitForPrompt(page, (s) => s.includes('Elegir opci'), 'the main menu', 30);
      // The cursor blinks at the prompt: a CSS animation would restyle the
      // page on every frame.
      await page.keyboard.type('7');
      await sleep(500);
      assert.equal(await page.$eval('#cursor', (e) => e.hidden), false, 'the cursor shows at the prompt');
      const frames = await page.evaluate(() => VoltaraTesting.screen.stats.frames);
      const before = await counts(cdp);
      const SECONDS = 4;
      await sleep(SECONDS * 1000);
      const after = await counts(cdp);
      assert.deepEqual(await page.evaluate(() => document.getAnimations().length), 0, 'animations run');
      assert.equal(await page.evaluate(() => VoltaraTesting.screen.stats.frames), frames, 'frames were drawn');
      // About two blinks a second; sixty frames a second would be 240.
      const styles = after.styles - before.styles;
      assert.ok(styles <= SECONDS * 3, `${styles} restyles in ${SECONDS} s`);
      assert.ok(after.layouts - before.layouts <= 1, `${after.layouts - before.layouts} layouts in ${SECONDS} s`);
      await page.keyboard.press('Backspace');
    });

    await t.test('the sound is suspended after the bell', async () => {
      // A retreat from mission 1's orders rings the bell.
      await page.keyboard.type('1\n');
      await waitForPrompt(page, (s) => s.includes('Elegir missi'), 'the mission menu');
      await page.keyboard.type('1\n');
      await waitForPrompt(page, (s) => s.includes('Cumplir ordenes'), 'the orders');
      const bells = await page.evaluate(() => VoltaraTesting.screen.stats.bells);
      await page.keyboard.type('2\n');
      await page.waitForFunction((n) => VoltaraTesting.screen.stats.bells > n, { timeout: 10_000 }, bells);
      await page.waitForFunction(() => VoltaraTesting.screen.audioState() === 'suspended', { timeout: 5000 });
    });

    await t.test('a burst of resizes: one layout in the next frame', async () => {
      await waitForPrompt(page, (s) => s.includes('Elegir missi'), 'the mission menu', 20);
      const layouts = await page.evaluate(async () => {
        const before = VoltaraTesting.screen.stats.layouts;
        for (let i = 0; i < 50; ++i) window.dispatchEvent(new Event('resize'));
        const inTask = VoltaraTesting.screen.stats.layouts - before;
        await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
        return { inTask, afterFrames: VoltaraTesting.screen.stats.layouts - before };
      });
      assert.deepEqual(layouts, { inTask: 0, afterFrames: 1 });
    });
    assert.deepEqual(page.errors, [], 'errors in the page');
  });
});
