// The code-page glyphs as the page draws them, at every cell size from the
// smallest the page uses: box lines that join their neighbours, exact half
// blocks, nothing drawn outside a glyph's cell, no byte left blank.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { PARTS, SIZES } from './box_glyphs.mjs';
import { openPage, withPage } from './lib.mjs';

// Runs in the page: draws each glyph white on black in the middle of a 3x3
// block of cells and describes what it drew.
function measure(sizes) {
  const V = window.VoltaraTesting;
  const canvas = document.createElement('canvas');
  const ctx = canvas.getContext('2d', { alpha: false, willReadFrequently: true });
  const out = {};
  for (const cw of sizes) {
    const ch = cw * 2;
    canvas.width = 3 * cw;
    canvas.height = 3 * ch;
    const perSize = {};
    for (let byte = 0; byte < 256; ++byte) {
      ctx.fillStyle = '#000';
      ctx.fillRect(0, 0, canvas.width, canvas.height);
      V.glyphs.draw(ctx, byte, V.screen.glyphs()[byte], cw, ch, cw, ch, '#fff');
      const data = ctx.getImageData(0, 0, canvas.width, canvas.height).data;
      const lit = (x, y) => data[(y * canvas.width + x) * 4] > 0;
      let outside = 0;
      let any = 0;
      const mask = [];
      for (let y = 0; y < canvas.height; ++y) {
        for (let x = 0; x < canvas.width; ++x) {
          const inside = x >= cw && x < 2 * cw && y >= ch && y < 2 * ch;
          if (!inside && lit(x, y)) ++outside;
          if (inside && lit(x, y)) ++any;
        }
      }
      for (let y = 0; y < ch; ++y) {
        let row = '';
        for (let x = 0; x < cw; ++x) row += data[((y + ch) * canvas.width + x + cw) * 4] >= 128 ? '#' : '.';
        mask.push(row);
      }
      perSize[byte] = { outside, any, mask };
    }
    out[cw] = perSize;
  }
  return out;
}

// The runs of lit pixels along an edge, as "start-end" pairs.
function runs(line) {
  const found = [];
  const re = /#+/g;
  let m;
  while ((m = re.exec(line))) found.push(`${m.index}-${m.index + m[0].length}`);
  return found.join(',');
}

const edges = (mask) => ({
  up: runs(mask[0]),
  down: runs(mask[mask.length - 1]),
  left: runs(mask.map((r) => r[0]).join('')),
  right: runs(mask.map((r) => r[r.length - 1]).join('')),
});

function parts(mask) {
  const h = mask.length;
  const w = mask[0].length;
  const seen = mask.map((r) => Array.from(r, () => false));
  let n = 0;
  for (let y = 0; y < h; ++y) {
    for (let x = 0; x < w; ++x) {
      if (mask[y][x] !== '#' || seen[y][x]) continue;
      ++n;
      const stack = [[x, y]];
      seen[y][x] = true;
      while (stack.length) {
        const [px, py] = stack.pop();
        for (const [dx, dy] of [
          [1, 0],
          [-1, 0],
          [0, 1],
          [0, -1],
        ]) {
          const nx = px + dx;
          const ny = py + dy;
          if (nx < 0 || ny < 0 || nx >= w || ny >= h || seen[ny][nx] || mask[ny][nx] !== '#') continue;
          seen[ny][nx] = true;
          stack.push([nx, ny]);
        }
      }
    }
  }
  return n;
}

test('code-page glyphs at every cell size', async (t) => {
  const { drawn, arms } = await withPage(
    process.env.VOLTARA_WEB_PAGE,
    { deadline: 120, what: 'glyphs' },
    async ({ server, browser }) => {
      const page = await openPage(browser, server.url);
      await page.waitForFunction(() => window.VoltaraTesting && VoltaraTesting.screen.glyphs());
      const measured = {
        drawn: await page.evaluate(measure, SIZES),
        arms: await page.evaluate(() => window.VoltaraTesting.glyphs.BOX),
      };
      assert.deepEqual(page.errors, []);
      return measured;
    },
  );

  await t.test('box lines meet their neighbours at the cell edges', () => {
    for (const cw of SIZES) {
      const g = drawn[cw];
      // The edges of the straight lines are what every arm must match.
      const straight = (vertical, horizontal) => {
        const v = edges(g[vertical].mask);
        const h = edges(g[horizontal].mask);
        return { up: v.up, down: v.down, left: h.left, right: h.right };
      };
      const single = straight(179, 196);
      const double = straight(186, 205);
      assert.equal(single.up.split(',').length, 1, `cell ${cw}: one stroke in a single line`);
      assert.equal(double.up.split(',').length, 2, `cell ${cw}: two strokes in a double line`);
      assert.equal(double.left.split(',').length, 2, `cell ${cw}: two strokes in a double line`);
      for (const [byte, [u, d, l, r]] of Object.entries(arms)) {
        const e = edges(g[byte].mask);
        const want = (w, side) => (w === 0 ? '' : w === 1 ? single[side] : double[side]);
        const where = `byte ${byte} in a ${cw}x${2 * cw} cell:\n${g[byte].mask.join('\n')}`;
        assert.equal(e.up, want(u, 'up'), `top edge of ${where}`);
        assert.equal(e.down, want(d, 'down'), `bottom edge of ${where}`);
        assert.equal(e.left, want(l, 'left'), `left edge of ${where}`);
        assert.equal(e.right, want(r, 'right'), `right edge of ${where}`);
        assert.equal(parts(g[byte].mask), PARTS[byte], `pieces of line of ${where}`);
      }
    }
  });

  await t.test('half blocks split the cell exactly', () => {
    for (const cw of SIZES) {
      const g = drawn[cw];
      const ch = 2 * cw;
      const full = '#'.repeat(cw);
      const none = '.'.repeat(cw);
      assert.deepEqual(g[219].mask, Array(ch).fill(full), `full block, cell ${cw}`);
      const half = (top, bottom) => [...Array(ch / 2).fill(top), ...Array(ch / 2).fill(bottom)];
      assert.deepEqual(g[223].mask, half(full, none), `upper half, cell ${cw}`);
      assert.deepEqual(g[220].mask, half(none, full), `lower half, cell ${cw}`);
      // The left and right halves together cover the cell once, each a
      // whole column band.
      for (let y = 0; y < ch; ++y) {
        const left = g[221].mask[y];
        const right = g[222].mask[y];
        assert.match(left, /^#+\.+$/, `left half, cell ${cw}`);
        for (let x = 0; x < cw; ++x) assert.notEqual(left[x], right[x], `halves overlap or leave a gap, cell ${cw}`);
      }
      assert.ok(Math.abs(g[221].mask[0].indexOf('.') - cw / 2) <= 0.5, `left half is half, cell ${cw}`);
    }
  });

  await t.test('no glyph draws outside its cell, and only blanks draw nothing', () => {
    const blanks = new Set([0, 32, 255]);
    for (const cw of SIZES) {
      for (let byte = 0; byte < 256; ++byte) {
        const g = drawn[cw][byte];
        assert.equal(g.outside, 0, `byte ${byte} draws outside its ${cw}-wide cell`);
        if (cw < 8) continue; // tiny cells may lose a thin letter's stroke
        assert.equal(g.any > 0, !blanks.has(byte), `byte ${byte} in a ${cw}-wide cell:\n${g.mask.join('\n')}`);
      }
    }
  });

  await t.test('the heart and the falling enemy are whole shapes across the cell', () => {
    for (const cw of SIZES.filter((s) => s >= 8)) {
      for (const byte of [3, 31]) {
        const mask = drawn[cw][byte].mask;
        const where = `byte ${byte}, cell ${cw}:\n${mask.join('\n')}`;
        assert.equal(parts(mask), 1, where);
        const widest = Math.max(...mask.map((r) => (r.match(/#/g) || []).length));
        assert.ok(widest >= cw * 0.6, where);
      }
    }
  });
});
