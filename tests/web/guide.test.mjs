// The guide's panel on the page: the "?" button opens it and Escape or its
// close button shuts it, from the keyboard and by touch; it holds the
// page's cut of the guide (doc/guide.*.md, cut by cmake/guide_cut.cmake),
// every section and key of it, and nothing of the other doors; while it is
// closed every key typed reaches the game, and while it is open the game
// goes on.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { test } from 'node:test';
import { openPage, screenText, sleep, waitForPrompt, waitForScreen, withPage } from './lib.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const source = path.join(here, '../..');

// The page's cut of a guide, by the one tool that cuts it for every door.
function webCut(file) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'voltara-guide-'));
  try {
    const out = path.join(dir, file);
    execFileSync('cmake', [
      `-DGUIDE=${path.join(source, 'doc', file)}`,
      '-DDOOR=web',
      `-DOUT=${out}`,
      '-P',
      path.join(source, 'cmake/guide_cut.cmake'),
    ]);
    return fs.readFileSync(out, 'utf8');
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// The cut's sections ("## ") and the keys it names ("- KEYS: ..." lines of
// its section of keys).
function guide(file) {
  const text = webCut(file);
  const sections = [...text.matchAll(/^## (.*)$/gm)].map((m) => m[1]);
  const keys = text.split(/^## /m).find((s) => /^(Keys|Teclas)\n/.test(s));
  return { sections, keys: [...keys.matchAll(/^- ([^:]+): /gm)].map((m) => m[1]) };
}

// What the page's reader must not be told: the other doors' commands and
// keys (tests/doc/doors.txt).
const otherDoors = fs
  .readFileSync(path.join(source, 'tests/doc/doors.txt'), 'utf8')
  .split('\n')
  .filter((line) => line.startsWith('web '))
  .map((line) => new RegExp(line.slice('web '.length), 'i'));

function state(page) {
  return page.evaluate(() => {
    const panel = document.getElementById('guide');
    const rect = panel.getBoundingClientRect();
    return {
      hidden: panel.hidden,
      shown: rect.width > 0 && rect.height > 0,
      expanded: document.getElementById('guide-open').getAttribute('aria-expanded'),
      focus: document.activeElement ? document.activeElement.id || document.activeElement.tagName : null,
      text: panel.innerText,
      // Both languages, the folded one too.
      all: panel.textContent,
      terms: [...panel.querySelectorAll('dt')].map((d) => d.textContent),
      sections: [...panel.querySelectorAll('h3')].map((h) => h.textContent),
    };
  });
}

async function waitFor(page, want, what) {
  const until = Date.now() + 5000;
  let s;
  while (Date.now() < until) {
    s = await state(page);
    if (want(s)) return s;
    await sleep(20);
  }
  throw new Error(`the guide never ${what}: ${JSON.stringify({ ...s, text: undefined, all: undefined })}`);
}

const MAIN_MENU = (s) => s.includes('Elegir opci');
const MISSION_MENU = (s) => s.includes('Elegir missi');

test('the guide on the page', async (t) => {
  await withPage(process.env.VOLTARA_WEB_PAGE, { deadline: 240, what: 'guide' }, async ({ server, browser }) => {
    await t.test('closed at first; the keyboard opens it, Escape closes it, and keys then reach the game', async () => {
      const page = await openPage(browser, server.url);
      await waitForPrompt(page, MAIN_MENU, 'the main menu', 30);
      let s = await state(page);
      assert.ok(s.hidden && !s.shown, 'the guide is closed at first');
      assert.equal(s.expanded, 'false');

      // Tab is the browser's: it reaches the button.
      for (let i = 0; i < 10 && (await state(page)).focus !== 'guide-open'; ++i) await page.keyboard.press('Tab');
      assert.equal((await state(page)).focus, 'guide-open', 'Tab reaches the guide button');
      // On the button, a key that does not press it is still the game's:
      // this 1 is the main menu's choice, which the Enter after the guide
      // closes takes.
      await page.keyboard.type('1');
      await page.keyboard.press('Enter');
      s = await waitFor(page, (x) => x.shown, 'opened with Enter');
      assert.equal(s.expanded, 'true');
      assert.equal(s.focus, 'guide', 'the open panel has the focus');
      for (const file of ['guide.es.md', 'guide.en.md']) {
        const { sections, keys } = guide(file);
        assert.ok(keys.length >= 10, `${file} names too few keys: ${keys}`);
        for (const key of keys) assert.ok(s.terms.includes(key), `the panel names "${key}": ${s.terms}`);
        for (const section of sections) {
          assert.ok(s.sections.includes(section), `the panel has the section "${section}": ${s.sections}`);
        }
      }
      assert.ok(otherDoors.length >= 5, `the patterns of tests/doc/doors.txt: ${otherDoors}`);
      for (const pattern of otherDoors) {
        const found = pattern.exec(s.all);
        assert.equal(found, null, `the panel says "${found && found[0]}" (${pattern}), of another door`);
      }
      // The Enter that opened it was the button's, not the game's.
      assert.ok(MAIN_MENU(await screenText(page)));
      assert.ok(await page.evaluate(() => VoltaraTesting.input.waiting()), 'the game still waits at its prompt');

      await page.keyboard.press('Escape');
      s = await waitFor(page, (x) => !x.shown, 'closed with Escape');
      assert.ok(s.hidden);
      assert.equal(s.expanded, 'false');
      assert.notEqual(s.focus, 'guide-open', 'the focus is not left on the button, which would take Enter');

      await page.keyboard.press('Enter');
      await waitForPrompt(page, MISSION_MENU, 'the mission menu after keys typed with the guide closed');
      assert.deepEqual(page.errors, []);
      await page.close();
    });

    await t.test('by touch: the button opens it and its close button shuts it; keys then reach the game', async () => {
      const page = await openPage(browser, 'about:blank');
      await page.setViewport({ width: 390, height: 844, hasTouch: true, isMobile: true, deviceScaleFactor: 1 });
      await page.goto(server.url);
      await waitForPrompt(page, MAIN_MENU, 'the main menu', 30);
      const tap = async (selector) => {
        const box = await (await page.$(selector)).boundingBox();
        assert.ok(box && box.width > 0, `${selector} is shown`);
        await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
      };
      // The button lies outside the game's screen.
      const covers = await page.evaluate(() => {
        const a = document.getElementById('guide-open').getBoundingClientRect();
        const b = document.getElementById('canvas').getBoundingClientRect();
        return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
      });
      assert.ok(!covers, 'the guide button covers the screen');
      await tap('#guide-open');
      await waitFor(page, (x) => x.shown, 'opened by a tap');
      await tap('#guide-close');
      const s = await waitFor(page, (x) => !x.shown, 'closed by a tap');
      assert.notEqual(s.focus, 'guide-open');
      await page.keyboard.type('1\n');
      await waitForPrompt(page, MISSION_MENU, 'the mission menu after keys typed with the guide closed');
      // And the game's touch keys.
      for (const key of ['1', '2', 'Enter']) await tap(`[data-key="${key}"]`);
      await waitForPrompt(page, MAIN_MENU, 'the main menu again');
      assert.deepEqual(page.errors, []);
      await page.close();
    });

    await t.test('on an upright phone its close button stays in view at the end of its text', async () => {
      const page = await openPage(browser, 'about:blank');
      await page.setViewport({ width: 390, height: 844, hasTouch: true, isMobile: true, deviceScaleFactor: 1 });
      await page.goto(server.url);
      await waitForPrompt(page, MAIN_MENU, 'the main menu', 30);
      const closerAtEnd = async () => {
        await page.$eval('#guide', (panel) => {
          panel.scrollTop = panel.scrollHeight;
        });
        await sleep(100);
        return page.$eval('#guide-close', (b) => {
          const panel = document.getElementById('guide');
          const r = b.getBoundingClientRect();
          const there = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
          return {
            scrolled: panel.scrollTop > 0 && panel.scrollTop + panel.clientHeight >= panel.scrollHeight - 1,
            inView: r.width > 0 && r.top >= 0 && r.bottom <= window.innerHeight,
            onTop: there === b || b.contains(there),
            x: r.left + r.width / 2,
            y: r.top + r.height / 2,
          };
        });
      };
      await page.tap('#guide-open');
      await waitFor(page, (x) => x.shown, 'opened by a tap');
      let at = await closerAtEnd();
      assert.deepEqual(
        { ...at, x: undefined, y: undefined },
        { scrolled: true, inView: true, onTop: true, x: undefined, y: undefined },
        'the close button at the end of the text',
      );
      await page.touchscreen.tap(at.x, at.y);
      await waitFor(page, (x) => !x.shown, 'closed by a tap on its close button at the end of its text');

      // Escape closes it too, scrolled to its end, and the keys are the
      // game's again.
      await page.tap('#guide-open');
      await waitFor(page, (x) => x.shown, 'opened again');
      at = await closerAtEnd();
      assert.ok(at.inView && at.onTop, `the close button at the end of the text: ${JSON.stringify(at)}`);
      await page.keyboard.press('Escape');
      const s = await waitFor(page, (x) => !x.shown, 'closed with Escape');
      assert.notEqual(s.focus, 'guide-open');
      await page.keyboard.type('1\n');
      await waitForPrompt(page, MISSION_MENU, 'the mission menu after keys typed with the guide closed');

      // On its side the panel leaves the screen in view: a tap on it
      // closes the panel.
      await page.setViewport({ width: 844, height: 390, hasTouch: true, isMobile: true, deviceScaleFactor: 1 });
      await sleep(300);
      await page.tap('#guide-open');
      await waitFor(page, (x) => x.shown, 'opened on its side');
      const outside = await page.evaluate(() => {
        const panel = document.getElementById('guide').getBoundingClientRect();
        const screen = document.getElementById('canvas').getBoundingClientRect();
        return {
          x: (screen.left + Math.min(screen.right, panel.left)) / 2,
          y: screen.top + screen.height / 2,
          room: panel.left - screen.left,
        };
      });
      assert.ok(outside.room > 40, `the panel leaves the screen in view: ${JSON.stringify(outside)}`);
      await page.touchscreen.tap(outside.x, outside.y);
      await waitFor(page, (x) => !x.shown, 'closed by a tap outside it');
      await page.keyboard.type('12\n');
      await waitForPrompt(page, MAIN_MENU, 'the main menu after keys typed with the guide closed');
      assert.deepEqual(page.errors, []);
      await page.close();
    });

    await t.test('open, it pauses nothing: a flight goes on behind it', async () => {
      const page = await openPage(browser, server.url);
      await waitForPrompt(page, MAIN_MENU, 'the main menu', 30);
      await page.keyboard.type('1\n');
      await waitForPrompt(page, MISSION_MENU, 'the mission menu');
      await page.keyboard.type('1\n');
      await waitForPrompt(page, (s) => s.includes('Cumplir ordenes'), 'the orders of mission 1');
      await page.keyboard.type('1\n');
      const km = (s) => Number((/(\d+) KM/.exec(s) || [])[1] || 0);
      await waitForScreen(page, (s) => km(s) > 0, 'a flight', 20);
      await page.click('#guide-open');
      await waitFor(page, (x) => x.shown, 'opened by a click');
      const before = km(await screenText(page));
      await waitForScreen(page, (s) => km(s) >= before + 10, 'the flight going on behind the guide', 10);
      await page.click('#guide-close');
      await waitFor(page, (x) => !x.shown, 'closed by a click');
      assert.deepEqual(page.errors, []);
      await page.close();
    });
  });
});
