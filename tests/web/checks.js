// Checks of what the page shows, for the browser tests, added to the page's
// test door (window.VoltaraTesting, src/web/page/testing.js): the canvas against
// a frame of the model, cell by cell and colour by colour, and the text
// mirror, the cursor and the bells with it.
//
// Each cell of the canvas must be exactly the glyph of the model's byte as
// drawn alone into an empty cell, in the canvas's own white on black, and
// the colour matrix laid over the canvas must turn those into the model's
// colours: a renderer that leaves a stale cell, misses a colour change or
// paints over a neighbour fails here wherever it happens on the screen.
(function () {
  'use strict';
  const V = window.VoltaraTesting;

  const scratch = document.createElement('canvas');
  const scratchCtx = scratch.getContext('2d', { alpha: false, willReadFrequently: true });
  const references = new Map();
  let referenceSize = '';

  // The pixels of one byte drawn alone in a cell of the current size.
  function reference(byte, bg, fg, cw, ch) {
    const size = `${cw}x${ch}`;
    if (size !== referenceSize) {
      references.clear();
      referenceSize = size;
      scratch.width = cw;
      scratch.height = ch;
    }
    const key = (byte << 8) | (bg << 4) | fg;
    let pixels = references.get(key);
    if (!pixels) {
      scratchCtx.fillStyle = V.screen.PALETTE[bg];
      scratchCtx.fillRect(0, 0, cw, ch);
      V.glyphs.draw(scratchCtx, byte, V.screen.glyphs()[byte], 0, 0, cw, ch, V.screen.PALETTE[fg]);
      pixels = new Uint32Array(scratchCtx.getImageData(0, 0, cw, ch).data.buffer.slice(0));
      references.set(key, pixels);
    }
    return pixels;
  }

  function hex(byte) {
    return `byte ${byte} (${JSON.stringify(V.screen.glyphs()[byte])})`;
  }

  // The model's text as the mirror must show it.
  function modelText(cells, rows) {
    const glyphs = V.screen.glyphs();
    const lines = [];
    for (let r = 0; r < rows; ++r) {
      let line = '';
      for (let c = 0; c < 80; ++c) line += glyphs[cells[r * 80 + c]];
      lines.push(line.replace(/ +$/, ''));
    }
    return lines.join('\n');
  }

  // '' when the page shows the frame; otherwise what differs first.
  function compare(cells, rows, bg, fg, cursorX, cursorY, cursorVisible) {
    const { cw, ch, css } = V.screen.geometry();
    const canvas = V.screen.canvas;
    if (canvas.width !== 80 * cw || canvas.height !== rows * ch) {
      return `the canvas is ${canvas.width}x${canvas.height}, not ${rows} rows of ${cw}x${ch} cells`;
    }
    const ctx = canvas.getContext('2d');
    const shown = new Uint32Array(ctx.getImageData(0, 0, canvas.width, canvas.height).data.buffer);
    const width = canvas.width;
    for (let r = 0; r < rows; ++r) {
      for (let c = 0; c < 80; ++c) {
        const byte = cells[r * 80 + c];
        const want = reference(byte, V.screen.PAPER, V.screen.INK, cw, ch);
        for (let y = 0; y < ch; ++y) {
          const row = (r * ch + y) * width + c * cw;
          for (let x = 0; x < cw; ++x) {
            if (shown[row + x] !== want[y * cw + x]) {
              return `cell (${c}, ${r}) does not show ${hex(byte)} (pixel ${x}, ${y} differs)`;
            }
          }
        }
      }
    }
    const colours = V.screen.view;
    const palette = V.screen.PALETTE;
    if (colours.bg !== palette[bg] || colours.fg !== palette[fg]) {
      return (
        `the screen is coloured ${colours.fg} on ${colours.bg}, not ${palette[fg]} on ${palette[bg]}` +
        ` (colours ${bg.toString(16)}${fg.toString(16)})`
      );
    }
    const text = document.getElementById('text').textContent;
    const want = modelText(cells, rows);
    if (text !== want) return `the text mirror shows\n${text}\ninstead of\n${want}`;
    const mark = document.getElementById('cursor');
    if (mark.hidden === cursorVisible) return `the cursor is ${mark.hidden ? 'hidden' : 'shown'}`;
    if (cursorVisible) {
      const left = parseFloat(mark.style.left) / css;
      const top = parseFloat(mark.style.top) / css;
      if (Math.round(left) !== cursorX * cw || Math.floor(top / ch) !== cursorY) {
        return `the cursor stands at (${left}, ${top}), not in cell (${cursorX}, ${cursorY})`;
      }
    }
    return '';
  }

  // The page against its own last frame.
  function compareWithFrame() {
    const f = V.screen.frame();
    return compare(f.cells, V.screen.geometry().rows, f.bg, f.fg, f.cursor.x, f.cursor.y, f.cursor.visible);
  }

  V.checks = { compare, compareWithFrame };
})();
