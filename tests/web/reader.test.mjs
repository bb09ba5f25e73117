// What a screen reader finds in the page: a heading, named regions with
// roles, and a live region that speaks when the game waits for the player
// (the main menu's text, the orders) and never during a flight; drawings,
// the world map and the title are not read out as punctuation.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { openPage, screenText, sleep, waitForPrompt, waitForScreen, withPage } from './lib.mjs';

const spoken = (page) => page.$eval('#reading', (e) => e.textContent);

// Whether a text reads as words: no run of three or more signs that are
// neither letters, digits nor spaces, and no box or block glyph.
function readsAsWords(text) {
  return !/[^\p{L}\p{N}\s]{3,}/u.test(text) && !/[\u2500-\u259f]/u.test(text);
}

test('the page for a screen reader', async (t) => {
  await withPage(process.env.VOLTARA_WEB_PAGE, { deadline: 180, what: 'reader' }, async ({ server, browser }) => {
    const page = await openPage(browser, server.url, { width: 1024, height: 700 });

    await t.test('a heading, and roles and names', async () => {
      const tree = await page.accessibility.snapshot({ interestingOnly: true });
      const flat = [];
      const walk = (n) => {
        flat.push(n);
        for (const c of n.children || []) walk(c);
      };
      walk(tree);
      assert.ok(
        flat.some((n) => n.role === 'heading' && n.name === 'Voltara'),
        'a heading named Voltara',
      );
      assert.ok(
        flat.some((n) => n.role === 'image' && n.name === 'Pantalla del juego'),
        'the screen, named',
      );
      assert.ok(
        flat.some((n) => n.role === 'log' && n.name === 'Lo que dice el juego'),
        'the live region, named',
      );
      // The screen's text copy is for find and copy, not read out raw.
      assert.ok(!flat.some((n) => /<\\_{10}/.test(n.name || '')), 'the title drawing is not in the tree');
      assert.equal(await page.$eval('#reading', (e) => e.getAttribute('aria-live')), 'polite');
    });

    await t.test("at the main menu the live region holds the menu's text, as words", async () => {
      await waitForPrompt(page, (s) => s.includes('Elegir opci'), 'the main menu', 30);
      const text = await spoken(page);
      for (const words of ['MENU', 'INICIAR JUEGO', 'COMPRAR BONOS DE GUERRA', 'SALIR', 'Elegir opción']) {
        assert.ok(text.includes(words), `the menu's "${words}" is spoken: ${text}`);
      }
      assert.ok(readsAsWords(text), `no punctuation read out: ${text}`);
      // The title was never a wait for the player; its drawing is not spoken.
      assert.ok(!text.includes('|'), text);
    });

    await t.test('typing at a prompt is not spoken again', async () => {
      const before = await page.$eval('#reading', (e) => e.childElementCount);
      const menu = await screenText(page);
      await page.keyboard.type('2');
      await sleep(500);
      assert.equal(await page.$eval('#reading', (e) => e.childElementCount), before);
      // Every entry the region gains from here on: the count alone would
      // not show one once the log holds as many as it keeps.
      await page.evaluate(() => {
        window.entries = [];
        new MutationObserver((m) => {
          for (const r of m) for (const n of r.addedNodes) window.entries.push(n.textContent);
        }).observe(document.getElementById('reading'), { childList: true });
      });
      // The number as it grows and as Backspace rubs it out, digit by
      // digit, and a Backspace with nothing left: the prompt waits again
      // after each key, and none of them is news. The typed row stands
      // under the prompt, three blanks in.
      const steps = [
        ['3', '23'],
        ['4', '234'],
        ['Backspace', '23'],
        ['Backspace', '2'],
        ['Backspace', ''],
        ['Backspace', ''],
      ];
      try {
        for (const [key, typed] of steps) {
          await page.keyboard.press(key);
          const shows = (s) => (typed ? s.split('\n').includes(`   ${typed}`) : s === menu);
          await waitForPrompt(page, shows, `the main menu with "${typed}" typed`, 5);
          await sleep(300);
          assert.deepEqual(await page.evaluate(() => window.entries), [], `after ${key} to "${typed}"`);
        }
      } finally {
        // An empty prompt for the choice that follows, however this ended.
        for (let i = 0; i < 3; ++i) await page.keyboard.press('Backspace');
        await waitForPrompt(page, (s) => s === menu, 'the main menu with nothing typed', 5);
      }
    });

    await t.test("the orders of mission 1: the briefing's words, the map as a drawing", async () => {
      await page.keyboard.type('1\n');
      await waitForPrompt(page, (s) => s.includes('Elegir missi'), 'the mission menu');
      await page.keyboard.type('1\n');
      await waitForPrompt(page, (s) => s.includes('Cumplir ordenes'), 'the orders');
      await sleep(200);
      const last = await page.$eval('#reading', (e) => e.lastElementChild.textContent);
      assert.match(last, /Cumplir ordenes/);
      // The briefing ran off the top of the window before the wait; it is
      // spoken all the same.
      assert.ok(last.includes('Mission 1 Ataque a Pearl Harbor'), `the mission's title is spoken: ${last}`);
      assert.match(last, /\(dibujo\)/, 'the map is named as a drawing');
      assert.ok(readsAsWords(last.replace(/\(dibujo\)/g, '')), `no punctuation read out: ${last}`);
    });

    await t.test('five seconds of flight: the live region does not change', async () => {
      await page.keyboard.type('1\n');
      await waitForScreen(page, (s) => /\d+ KM/.test(s), 'a flight', 20);
      await page.evaluate(() => {
        window.changes = 0;
        new MutationObserver((m) => {
          window.changes += m.length;
        }).observe(document.getElementById('reading'), { subtree: true, childList: true, characterData: true });
      });
      const frames = await page.evaluate(() => VoltaraTesting.screen.stats.frames);
      await sleep(5000);
      assert.ok((await page.evaluate(() => VoltaraTesting.screen.stats.frames)) > frames + 30, 'the flight went on');
      assert.equal(await page.evaluate(() => window.changes), 0, 'the live region changed during the flight');
    });
    assert.deepEqual(page.errors, [], 'errors in the page');
  });
});

// The reading of single rows, in the page's own reader.
test('rows as words', async () => {
  await withPage(process.env.VOLTARA_WEB_PAGE, { deadline: 60, what: 'reader rows' }, async ({ server, browser }) => {
    const page = await openPage(browser, server.url, { width: 800, height: 600 });
    const cases = [
      [" 1 - INICIAR JUEGO +        _.-'''''-._", '1 INICIAR JUEGO'],
      ['Presione una tecla para continuar . . .', 'Presione una tecla para continuar'],
      ['RECLUTAS 4  Rango: Recluta  ♥♥♥', 'RECLUTAS 4 Rango: Recluta 3 corazones'],
      ['║ $ 50 ║', '$ 50'],
      ['         .,      :.., ,::..  `:::::::        ,.       ....::::::........', ''],
      ['| |  | | | |  | | | |       |  |   / /  \\ \\ | |__| |  / /  \\ \\', ''],
      [' |[][]| |  |   |o o o o|   |  |   |o o|  |o o o |   |[][]|  |   |   |o o o o|', ''],
      ["\tDISPARO: BASICO 'D'    MISIL 'F'", "DISPARO: BASICO 'D' MISIL 'F'"],
      ['║          M E N U          ║', 'MENU'],
      ['¿En qué año terminó la guerra?', '¿En qué año terminó la guerra?'],
    ];
    for (const [row, want] of cases) {
      assert.equal(await page.evaluate((r) => VoltaraTesting.reader.readable(r), row), want, row);
    }
  });
});
