// A game played through the real page, as a person plays it: the title,
// the main menu, a war bond, the mission menu's status bar, mission 1's
// briefing and orders, a retreat, a flight with arrows and "d", the farewell
// and the offer of another game. At every prompt the page's text and colours
// must be what the terminal game shows for the same keys (the headless
// model, through screens_for_keys); the flight, in real time, is checked by
// what it must do: the plane moves, the bullet flies, the distance counts.
// Along the way the canvas is checked against the page's own frames, also
// after the window changes size, and pictures of the menu and a flight are
// kept under build/ for a person to look at.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { artefacts, openPage, screenText, sleep, waitForScreen, waitingForKey, withPage } from './lib.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));

// What the terminal game shows for these keys.
function model(...steps) {
  const out = execFileSync(
    process.env.VOLTARA_SCREENS_TOOL,
    steps.map((s) => s.replace(/\n/g, '\\n')),
  );
  return JSON.parse(out.toString());
}

async function frameColours(page) {
  return page.evaluate(() => {
    const f = VoltaraTesting.screen.frame();
    return { bg: f.bg, fg: f.fg };
  });
}

// Waits for the program to wait for a key with exactly `screen` shown.
async function expectScreen(page, screen, what) {
  await waitForScreen(page, (t) => t === screen.text, what);
  const until = Date.now() + 10_000;
  while (!(await waitingForKey(page)) && Date.now() < until) await sleep(20);
  assert.equal(await screenText(page), screen.text, what);
  assert.deepEqual(await frameColours(page), { bg: screen.bg, fg: screen.fg }, `colours of ${what}`);
}

async function canvasShowsFrame(page, what) {
  assert.equal(await page.evaluate(() => VoltaraTesting.checks.compareWithFrame()), '', what);
}

// The colour a person sees in the middle of the top half of cell (c, r):
// the canvas's white on black through the page's colour matrix.
async function seenColour(page, c, r) {
  const at = await page.evaluate(
    (c, r) => {
      const box = VoltaraTesting.screen.canvas.getBoundingClientRect();
      const g = VoltaraTesting.screen.geometry();
      return { x: box.left + (c + 0.5) * g.cw * g.css, y: box.top + (r + 0.25) * g.ch * g.css };
    },
    c,
    r,
  );
  const png = await page.screenshot({
    clip: { x: Math.floor(at.x), y: Math.floor(at.y), width: 1, height: 1 },
    encoding: 'base64',
  });
  return page.evaluate(async (data) => {
    const img = new Image();
    img.src = `data:image/png;base64,${data}`;
    await img.decode();
    const canvas = document.createElement('canvas');
    canvas.width = 1;
    canvas.height = 1;
    const ctx = canvas.getContext('2d');
    ctx.drawImage(img, 0, 0);
    const [red, green, blue] = ctx.getImageData(0, 0, 1, 1).data;
    return `#${[red, green, blue].map((v) => v.toString(16).padStart(2, '0')).join('')}`;
  }, png);
}

// Where the plane is: the column of its wings' row, and that row.
function plane(text) {
  const rows = text.split('\n');
  for (let r = 0; r < rows.length; ++r) {
    const c = rows[r].indexOf('-*=0=*-');
    if (c >= 0) return { col: c, row: r };
  }
  return null;
}

const distance = (text) => {
  const m = /(\d+) KM/.exec(text);
  return m ? Number(m[1]) : -1;
};

test('a game through the real page', async (t) => {
  await withPage(process.env.VOLTARA_WEB_PAGE, { deadline: 420, what: 'play' }, async ({ server, browser }) => {
    const played = model('2\n', '1\n', '1\n', '2\n', '1\n');
    const [menu, bond, missions, orders, retreat, orders2] = played.reads;
    const farewell = model('5\n').reads[1];
    const pictures = artefacts();
    const page = await openPage(browser, 'about:blank', { width: 1024, height: 700 });
    // The tests' checks go into the page as a script of its own, which the
    // page's policy would refuse (delivery.test.mjs plays under it).
    await page.setBypassCSP(true);
    await page.goto(server.url);
    await page.addScriptTag({ path: path.join(here, 'checks.js') });
    const type = (text) => page.keyboard.type(text);

    await t.test('the title, then the main menu', async () => {
      await waitForScreen(page, (s) => s === played.title.text, 'the title');
      assert.deepEqual(await frameColours(page), { bg: played.title.bg, fg: played.title.fg });
      await canvasShowsFrame(page, 'the title on the canvas');
      await expectScreen(page, menu, 'the main menu');
      await canvasShowsFrame(page, 'the main menu on the canvas');
      // What a person sees: a blank cell in the background colour, the top
      // of an upper half block in the foreground colour.
      const { cells, bg, fg, palette } = await page.evaluate(() => {
        const f = VoltaraTesting.screen.frame();
        return { cells: Array.from(f.cells), bg: f.bg, fg: f.fg, palette: VoltaraTesting.screen.PALETTE };
      });
      const half = cells.indexOf(223);
      assert.ok(half >= 0, 'the menu has an upper half block');
      assert.equal(await seenColour(page, 0, 0), palette[bg], 'a blank cell');
      assert.equal(await seenColour(page, half % 80, Math.floor(half / 80)), palette[fg], 'an upper half block');
      await page.screenshot({ path: path.join(pictures, 'menu.png') });
    });

    await t.test('a war bond, the mission menu and its status bar', async () => {
      await type('2\n');
      await expectScreen(page, bond, 'the menu after a war bond');
      await type('1\n');
      await expectScreen(page, missions, 'the mission menu');
      assert.match(await screenText(page), /RECLUTAS 4 +Rango: Recluta +♥♥♥/);
    });

    await t.test('mission 1: briefing and orders, a retreat, and the orders again', async () => {
      await type('1\n');
      await expectScreen(page, orders, 'the briefing and orders of mission 1');
      await type('2\n');
      await expectScreen(page, retreat, 'the mission menu after a retreat');
      await type('1\n');
      await expectScreen(page, orders2, 'the orders again');
    });

    await t.test('a flight: the plane moves, the bullet flies, the distance counts', async () => {
      await type('1\n');
      let text = await waitForScreen(page, (s) => plane(s) && distance(s) > 0, 'a flight');
      const start = plane(text);
      const km = distance(text);

      await page.keyboard.press('ArrowLeft');
      const at = (col) => (s) => plane(s) && plane(s).col === col;
      await waitForScreen(page, at(start.col - 2), 'the plane two columns left', 5);
      await page.keyboard.press('ArrowRight');
      await waitForScreen(page, at(start.col), 'the plane back', 5);

      // The bullet rests above the plane's nose; fired, it climbs a row a
      // tick, in the nose's column.
      await page.keyboard.press('d');
      const climbed = [];
      await waitForScreen(
        page,
        (s) => {
          const p = plane(s);
          if (!p) return false;
          const rows = s.split('\n');
          for (let r = p.row - 3; r >= 0; --r) {
            if (rows[r][p.col + 3] === '|') {
              if (climbed[climbed.length - 1] !== r) climbed.push(r);
              break;
            }
          }
          return climbed.length >= 3;
        },
        'the bullet climbing',
        5,
      );
      for (let i = 1; i < climbed.length; ++i) assert.ok(climbed[i] < climbed[i - 1], `bullet rows ${climbed}`);

      text = await screenText(page);
      assert.ok(distance(text) > km, `the distance counts: ${km} then ${distance(text)}`);
      await canvasShowsFrame(page, 'a flight on the canvas');
      await page.screenshot({ path: path.join(pictures, 'flight.png') });

      // Windows of other sizes: the canvas is drawn again, whole, and fits;
      // one too small for the smallest cell gets it scaled down.
      for (const [width, height] of [
        [700, 500],
        [300, 200],
      ]) {
        await page.setViewport({ width, height });
        await sleep(300);
        await canvasShowsFrame(page, `a flight in a ${width}x${height} window`);
        const box = await page.$eval('#canvas', (e) => e.getBoundingClientRect().toJSON());
        assert.ok(
          box.left >= 0 && box.top >= 0 && box.right <= width + 0.5 && box.bottom <= height + 0.5,
          `the screen fits a ${width}x${height} window: ${JSON.stringify(box)}`,
        );
        assert.ok(
          Math.abs(box.width / box.height - 80 / 50) < 0.01,
          `the screen keeps its shape: ${JSON.stringify(box)}`,
        );
      }
      await page.setViewport({ width: 1024, height: 700 });
    });

    await t.test('the flight ends, and the messages lead back to the menus', async () => {
      // Firing at the leading enemy earns rank sooner; the flight ends in
      // success or denial, whichever comes.
      const until = Date.now() + 200_000;
      let text = '';
      while (Date.now() < until) {
        text = await screenText(page);
        if (/MISSION (SUPERADA|DENEGADA)/.test(text)) break;
        await page.keyboard.press('d');
        await sleep(150);
      }
      assert.match(text, /MISSION (SUPERADA|DENEGADA)/, 'the flight ended');
      // Each message waits for a key; the menus wait for a number.
      for (let i = 0; i < 10; ++i) {
        const until2 = Date.now() + 15_000;
        while (!(await waitingForKey(page)) && Date.now() < until2) await sleep(20);
        text = await screenText(page);
        if (/Elegir (missi|opci)/.test(text)) break;
        await page.keyboard.press('x');
        await waitForScreen(page, (s) => s !== text, 'the next screen', 15);
      }
      if (/Elegir missi/.test(text)) await type('12\n');
      await waitForScreen(page, (s) => s.includes('M E N U') && s.includes('Elegir opci'), 'the main menu');
    });

    await t.test('the farewell, then the page offers another game', async () => {
      const until = Date.now() + 10_000;
      while (!(await waitingForKey(page)) && Date.now() < until) await sleep(20);
      await type('5\n');
      await expectScreen(page, farewell, 'the farewell');
      await page.keyboard.press('x');
      await page.waitForSelector('#notice:not([hidden])', { timeout: 10_000 });
      assert.equal(await page.$eval('#notice-text', (e) => e.textContent), 'La partida ha terminado.');
      // The last screen stays under the notice; keys are the browser's again.
      assert.equal(await screenText(page), farewell.text);
      assert.equal(await page.evaluate(() => document.activeElement.id), 'again');
      await Promise.all([page.waitForNavigation(), page.click('#again')]);
      await waitForScreen(page, (s) => s === played.title.text, 'the title of a new game');
    });

    assert.deepEqual(page.errors, [], 'errors in the page');
  });
});
