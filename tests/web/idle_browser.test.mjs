// What the whole browser spends while the page waits at a menu with its
// cursor blinking: every process counted (the page's main thread is not
// where a screen laid through a filter is paid for, the compositor is),
// beside what it spends on a blank page in the same run. Both are CPU time,
// not time on the clock, so a busy machine that makes them wait does not
// make them larger; the bound is generous beside a blank page's cost: a
// blink that makes the compositor run over the whole screen costs some
// 500 ms in 10 s here, the page without it under 150 ms more than a blank
// page.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { browserCpu, cpuMsBetween, openPage, sleep, waitForPrompt, withPage } from './lib.mjs';

const SECONDS = 10;
const MORE_THAN_BLANK_MS = 300;

async function cpuOver(browser, seconds) {
  const before = browserCpu(browser);
  await sleep(seconds * 1000);
  return cpuMsBetween(before, browserCpu(browser));
}

test('the blinking cursor costs the browser next to nothing', async () => {
  await withPage(process.env.VOLTARA_WEB_PAGE, { deadline: 120, what: 'idle browser' }, async ({ server, browser }) => {
    const page = await openPage(browser, server.url, { width: 1280, height: 800 });
    await waitForPrompt(page, (s) => s.includes('Elegir opci'), 'the main menu', 30);
    await page.keyboard.type('7');
    await sleep(1000);
    assert.equal(await page.$eval('#cursor', (e) => e.hidden), false, 'the cursor shows at the prompt');
    const atMenu = await cpuOver(browser, SECONDS);
    assert.deepEqual(page.errors, [], 'errors in the page');
    await page.close({ runBeforeUnload: false });

    const blank = await openPage(browser, 'about:blank', { width: 1280, height: 800 });
    await sleep(2000);
    const atBlank = await cpuOver(browser, SECONDS);
    await blank.close();
    console.log(`the whole browser over ${SECONDS} s: ${atMenu} ms at the menu, ${atBlank} ms on a blank page`);
    assert.ok(
      atMenu <= atBlank + MORE_THAN_BLANK_MS,
      `${atMenu} ms of CPU at the menu against ${atBlank} ms on a blank page in ${SECONDS} s`,
    );
  });
});
