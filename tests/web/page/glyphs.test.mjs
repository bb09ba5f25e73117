// The box glyphs' rectangles (src/web/page/glyphs.js boxRects), at every
// cell size the page uses: inside their cell, a stroke on every arm and
// none elsewhere, and lines that meet their neighbours' at the cell's
// edges, in the middle of the cell, in as many pieces as the glyph has, so
// that boxes close at any size. The browser test (glyphs.test.mjs) checks
// the pixels drawn from them.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { BOX, boxRects } from '../../../src/web/page/glyphs.js';
import { PARTS, SIZES as WIDTHS } from '../box_glyphs.mjs';

// The spans [from, to) of the rectangles that touch an edge of the cell,
// across it: 'up' (y = 0) and 'down' (y = ch) give x spans, 'left' and
// 'right' y spans.
function edge(rects, side, cw, ch) {
  const spans = [];
  for (const [x0, y0, x1, y1] of rects) {
    if (side === 'up' && y0 === 0) spans.push([x0, x1]);
    if (side === 'down' && y1 === ch) spans.push([x0, x1]);
    if (side === 'left' && x0 === 0) spans.push([y0, y1]);
    if (side === 'right' && x1 === cw) spans.push([y0, y1]);
  }
  return spans.sort((a, b) => a[0] - b[0]);
}

const SIDES = ['up', 'down', 'left', 'right'];
const glyphs = Object.entries(BOX).map(([byte, arms]) => ({ byte: Number(byte), arms }));

test('every rectangle is a real one inside its cell', () => {
  for (const cw of WIDTHS) {
    const ch = cw * 2;
    for (const { byte, arms } of glyphs) {
      for (const [x0, y0, x1, y1] of boxRects(arms, cw, ch)) {
        const what = `byte ${byte} at ${cw}x${ch}: [${x0}, ${y0}, ${x1}, ${y1}]`;
        assert.ok(x0 >= 0 && y0 >= 0 && x1 <= cw && y1 <= ch, `${what} leaves the cell`);
        assert.ok(x1 > x0 && y1 > y0, `${what} is empty`);
        for (const v of [x0, y0, x1, y1]) assert.ok(Number.isInteger(v), `${what}: not whole pixels`);
      }
    }
  }
});

test('an arm is one stroke to the edge for a single line, two for a double, none where there is no arm', () => {
  for (const cw of WIDTHS) {
    const ch = cw * 2;
    for (const { byte, arms } of glyphs) {
      const rects = boxRects(arms, cw, ch);
      SIDES.forEach((side, k) => {
        assert.equal(edge(rects, side, cw, ch).length, arms[k], `byte ${byte} at ${cw}x${ch}, ${side}`);
      });
    }
  }
});

test('lines meet their neighbours at the cell edges', () => {
  const opposite = { up: 'down', down: 'up', left: 'right', right: 'left' };
  for (const cw of WIDTHS) {
    const ch = cw * 2;
    // The strokes at an edge depend only on the kind of line that crosses
    // it: every glyph's arm of a kind meets every other's of that kind.
    for (const side of SIDES) {
      const k = SIDES.indexOf(side);
      const k2 = SIDES.indexOf(opposite[side]);
      for (const a of glyphs) {
        for (const b of glyphs) {
          if (!a.arms[k] || a.arms[k] !== b.arms[k2]) continue;
          assert.deepEqual(
            edge(boxRects(a.arms, cw, ch), side, cw, ch),
            edge(boxRects(b.arms, cw, ch), opposite[side], cw, ch),
            `byte ${a.byte}'s ${side} arm against byte ${b.byte} at ${cw}x${ch}`,
          );
        }
      }
    }
  }
});

test('a single line runs through the middle of the cell, a double line around it', () => {
  for (const cw of WIDTHS) {
    const ch = cw * 2;
    // Within half a pixel of the middle, across the line.
    const middle = ([from, to], size) => Math.abs((from + to) / 2 - size / 2) <= 0.5;
    const across = (byte, side) => {
      const spans = edge(boxRects(BOX[byte], cw, ch), side, cw, ch);
      return [spans[0][0], spans[spans.length - 1][1]];
    };
    assert.ok(middle(across(196, 'left'), ch), `─ at ${cw}x${ch}`);
    assert.ok(middle(across(179, 'up'), cw), `│ at ${cw}x${ch}`);
    assert.ok(middle(across(205, 'left'), ch), `═ at ${cw}x${ch}`);
    assert.ok(middle(across(186, 'up'), cw), `║ at ${cw}x${ch}`);
  }
});

test('each box glyph is as many pieces of line as it has', () => {
  for (const cw of WIDTHS) {
    const ch = cw * 2;
    for (const { byte, arms } of glyphs) {
      const lit = new Uint8Array(cw * ch);
      for (const [x0, y0, x1, y1] of boxRects(arms, cw, ch)) {
        for (let y = y0; y < y1; ++y) lit.fill(1, y * cw + x0, y * cw + x1);
      }
      // 4-connected pieces of lit pixels.
      let pieces = 0;
      for (let start = 0; start < lit.length; ++start) {
        if (lit[start] !== 1) continue;
        ++pieces;
        const stack = [start];
        lit[start] = 2;
        while (stack.length) {
          const i = stack.pop();
          const x = i % cw;
          for (const j of [i - cw, i + cw, x > 0 ? i - 1 : -1, x < cw - 1 ? i + 1 : -1]) {
            if (j >= 0 && j < lit.length && lit[j] === 1) {
              lit[j] = 2;
              stack.push(j);
            }
          }
        }
      }
      assert.equal(pieces, PARTS[byte], `byte ${byte} at ${cw}x${ch}`);
    }
  }
});
