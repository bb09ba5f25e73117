// Leaving and the end: while a campaign is under way a reload or a closed
// tab asks first (the page's beforeunload handler), before the player's
// first key and after the farewell it does not; the game-over notice
// stands clear of the last screen, holds the focus (but for the guide,
// while it is open over it), and Enter or Space starts a new campaign.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { openPage, screenText, sleep, waitForPrompt, waitForScreen, withPage } from './lib.mjs';

// Whether leaving asks: the page's handler cancels a beforeunload event.
const asksOnLeaving = (page) =>
  page.evaluate(() => {
    const e = new Event('beforeunload', { cancelable: true });
    window.dispatchEvent(e);
    return e.defaultPrevented;
  });

test('leaving, and the end of a game', async (t) => {
  await withPage(process.env.VOLTARA_WEB_PAGE, { deadline: 180, what: 'end' }, async ({ server, browser }) => {
    const page = await openPage(browser, server.url, { width: 1024, height: 700 });

    await t.test('before the first key, leaving does not ask', async () => {
      await waitForPrompt(page, (s) => s.includes('Elegir opci'), 'the main menu', 30);
      assert.equal(await asksOnLeaving(page), false);
    });

    await t.test('mid-campaign, a reload asks first', async () => {
      await page.keyboard.type('2\n');
      await waitForPrompt(page, (s) => s.includes('Elegir opci'), 'the main menu after a bond');
      assert.equal(await asksOnLeaving(page), true);
      // The browser's own question, answered "stay".
      const asked = new Promise((resolve) =>
        page.once('dialog', (d) => {
          resolve(d.type());
          d.dismiss();
        }),
      );
      await page.evaluate(() => setTimeout(() => window.location.reload(), 0));
      assert.equal(await Promise.race([asked, sleep(5000).then(() => 'no question')]), 'beforeunload');
      await sleep(300);
      assert.match(await screenText(page), /Elegir opci/, 'the campaign is still there');
    });

    await t.test('after the farewell: a notice under the screen that keeps the focus', async () => {
      await page.keyboard.type('5\n');
      await waitForPrompt(page, (s) => !s.includes('Elegir opci'), 'the farewell');
      const farewell = await screenText(page);
      // Enter ends the farewell; the same Enter does not start another game.
      const origin = await page.evaluate(() => performance.timeOrigin);
      await page.keyboard.press('Enter');
      await page.waitForSelector('#notice:not([hidden])', { timeout: 10_000 });
      await sleep(500);
      assert.equal(await page.evaluate(() => performance.timeOrigin), origin, "the farewell's key reloaded the page");
      assert.equal(await asksOnLeaving(page), false, 'leaving asks after the farewell');
      assert.equal(await screenText(page), farewell, 'the last screen stays');
      // Clear of the screen, inside the window.
      const where = await page.evaluate(() => {
        const r = (id) => document.getElementById(id).getBoundingClientRect().toJSON();
        return { notice: r('notice'), screen: r('canvas'), height: window.innerHeight };
      });
      assert.ok(
        where.notice.top >= where.screen.bottom - 0.5,
        `the notice covers the screen: ${JSON.stringify(where)}`,
      );
      assert.ok(where.notice.bottom <= where.height + 0.5, `the notice is out of the window: ${JSON.stringify(where)}`);
      // The focus stays in the notice: Tab, Shift+Tab, a click elsewhere.
      const focused = () => page.evaluate(() => document.activeElement.id);
      assert.equal(await focused(), 'again');
      for (let i = 0; i < 3; ++i) {
        await page.keyboard.press('Tab');
        assert.equal(await focused(), 'again', 'Tab');
      }
      await page.keyboard.down('Shift');
      await page.keyboard.press('Tab');
      await page.keyboard.up('Shift');
      assert.equal(await focused(), 'again', 'Shift+Tab');
      await page.mouse.click(20, 20);
      await sleep(100);
      assert.equal(await focused(), 'again', 'a click on the screen');
      await page.evaluate(() => document.activeElement.blur());
      await sleep(100);
      assert.equal(await focused(), 'again', 'a blur');
    });

    // The guide opened over the notice is read with the keys: the arrows
    // scroll it and Enter starts nothing; closed, the notice has the focus
    // again.
    await t.test('after the farewell, the guide keeps the focus while it is open', async () => {
      const focused = () => page.evaluate(() => document.activeElement.id);
      const origin = await page.evaluate(() => performance.timeOrigin);
      await page.click('#guide-open');
      await page.waitForFunction(() => !document.getElementById('guide').hidden, { timeout: 5000 });
      await sleep(200);
      assert.equal(await focused(), 'guide', 'the open guide has the focus');
      for (let i = 0; i < 5; ++i) await page.keyboard.press('ArrowDown');
      await sleep(300);
      assert.ok(await page.$eval('#guide', (g) => g.scrollTop > 0), 'the arrows scroll the guide');
      await page.keyboard.press('Enter');
      await sleep(500);
      assert.equal(await page.evaluate(() => performance.timeOrigin), origin, 'Enter in the guide started a new game');
      assert.equal(await focused(), 'guide', 'the guide still has the focus');
      await page.keyboard.press('Escape');
      await page.waitForFunction(() => document.getElementById('guide').hidden, { timeout: 5000 });
      await sleep(200);
      assert.equal(await focused(), 'again', 'the notice has the focus again');
    });

    await t.test('Enter starts a new campaign, and so does Space', async () => {
      await Promise.all([page.waitForNavigation(), page.keyboard.press('Enter')]);
      await waitForScreen(page, (s) => s.includes('<\\____'), 'the title of a new campaign', 20);
      assert.equal(await asksOnLeaving(page), false, 'a new campaign has lost nothing yet');
      // The same end once more, with Space.
      await waitForPrompt(page, (s) => s.includes('Elegir opci'), 'the main menu', 30);
      await page.keyboard.type('5\n');
      await waitForPrompt(page, (s) => !s.includes('Elegir opci'), 'the farewell');
      await page.keyboard.press('x');
      await page.waitForSelector('#notice:not([hidden])', { timeout: 10_000 });
      await Promise.all([page.waitForNavigation(), page.keyboard.press('Space')]);
      await waitForScreen(page, (s) => s.includes('<\\____'), 'the title of a new campaign', 20);
    });
    assert.deepEqual(page.errors, [], 'errors in the page');
  });
});
