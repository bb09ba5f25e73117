// The web renderer against the model: render_fidelity_test.cpp plays a
// whole headless campaign in the page and compares the canvas, the text
// mirror, the cursor and the bells with the model after every render.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { withPage } from './lib.mjs';

const pages = process.env.VOLTARA_WEB_TEST_PAGES;

test('a whole campaign drawn by the page shows the model after every render', async () => {
  await withPage(pages, { deadline: 240, what: 'fidelity' }, async ({ server, browser }) => {
    const output = [];
    const page = await browser.newPage();
    page.on('console', (m) => output.push(m.text()));
    // Small cells keep the pixel comparison of every render quick.
    await page.setViewport({ width: 400, height: 250 });
    // The program plays the campaign without yielding, and may start before
    // the page's load event, which then waits for it: the deadline above
    // bounds the wait instead of the navigation's own timeout.
    await page.goto(`${server.url}render_fidelity_test.html`, { timeout: 0 });
    await page.waitForFunction(() => window.testsFailed !== undefined, { timeout: 200_000, polling: 500 });
    const failed = await page.evaluate(() => window.testsFailed);
    console.log(output.join('\n'));
    assert.equal(failed, 0, 'GoogleTest reported failures in the page');
  });
});
