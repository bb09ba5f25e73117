// What the player sees is the page's white on black canvas in the screen's
// colours, pixel for pixel, once the browser has shown a frame: at the
// menus, after the screen's colours change, and during a flight, where only
// the cells that changed are painted. A paint that missed a change, a
// colour or a resize shows here.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { openPage, sleep, toOrders, waitForPrompt, waitForScreen, withPage } from './lib.mjs';

// '' when the view shows the canvas in the last frame's colours; otherwise
// where it does not. A smoothed edge's grey may round one step either way.
// The view is read as the browser shows it, after a frame, not through the
// tests' door, which would paint it first.
function viewAgainstCanvas(page) {
  return page.evaluate(async () => {
    // A frame of the browser in which the view shows the program's last
    // frame: a frame from the program may come between two of the browser's.
    const { stats } = VoltaraTesting.screen;
    for (let tries = 0; tries < 20; ++tries) {
      await new Promise((done) => requestAnimationFrame(() => done()));
      if (stats.painted === stats.frames) break;
    }
    if (stats.painted !== stats.frames) return `the view shows frame ${stats.painted} of ${stats.frames}`;
    const canvas = VoltaraTesting.screen.canvas;
    const view = document.getElementById('view');
    const frame = VoltaraTesting.screen.frame();
    const bg = VoltaraTesting.screen.PALETTE[frame.bg];
    const fg = VoltaraTesting.screen.PALETTE[frame.fg];
    if (getComputedStyle(view).display === 'none') return 'no view: the canvas is shown';
    if (view.width !== canvas.width || view.height !== canvas.height) {
      return `the view is ${view.width}x${view.height}, the canvas ${canvas.width}x${canvas.height}`;
    }
    const from = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const seen = view.getContext('2d').getImageData(0, 0, view.width, view.height).data;
    const rgb = (hex) => [1, 3, 5].map((k) => parseInt(hex.slice(k, k + 2), 16));
    const b = rgb(bg);
    const f = rgb(fg);
    for (let i = 0; i < from.length; i += 4) {
      for (let k = 0; k < 3; ++k) {
        const want = b[k] + (from[i + k] / 255) * (f[k] - b[k]);
        if (Math.abs(seen[i + k] - want) > 1) {
          const p = i / 4;
          return (
            `pixel (${p % canvas.width}, ${Math.floor(p / canvas.width)}) is ${seen.slice(i, i + 3).join(',')},` +
            ` not ${from[i]} through ${fg} on ${bg}`
          );
        }
      }
    }
    return '';
  });
}

test("the player sees the canvas in the screen's colours", async (t) => {
  await withPage(process.env.VOLTARA_WEB_PAGE, { deadline: 150, what: 'view' }, async ({ server, browser }) => {
    const page = await openPage(browser, server.url, { width: 1024, height: 700 });

    await t.test('at the main menu, and after a resize', async () => {
      await waitForPrompt(page, (s) => s.includes('Elegir opci'), 'the main menu', 30);
      assert.equal(await viewAgainstCanvas(page), '');
      await page.setViewport({ width: 1280, height: 800 });
      await sleep(300);
      assert.equal(await viewAgainstCanvas(page), '');
    });

    await t.test('through the mission menu to the orders, whose colours differ', async () => {
      const colours = await page.evaluate(() => VoltaraTesting.screen.frame().bg);
      await toOrders(page);
      assert.equal(await viewAgainstCanvas(page), '');
      // The colours changed on the way: the whole view went with them.
      const now = await page.evaluate(() => VoltaraTesting.screen.frame().bg);
      console.log(`colours ${JSON.stringify(colours)} then ${JSON.stringify(now)}`);
    });

    await t.test('during a flight, again and again', async () => {
      await page.keyboard.type('1\n');
      await waitForScreen(page, (s) => /[1-9]\d* KM/.test(s), 'a flight', 20);
      for (let i = 0; i < 10; ++i) {
        await page.keyboard.press(i % 2 ? 'ArrowLeft' : 'ArrowRight');
        await sleep(150);
        assert.equal(await viewAgainstCanvas(page), '', `look ${i}`);
      }
    });
    assert.deepEqual(page.errors, [], 'errors in the page');
  });
});
