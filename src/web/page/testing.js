// The browser tests' one door into the page: what they read of its state
// (the last frame, the cell geometry, the counts of frames, layouts and
// bells) and the pure parts they draw or read with, on one global object
// of its own. The page itself never reads it; tests/web/checks.js adds its
// checks to it.
import { audioState, bellsRung } from './bell.js';
import { INK, PALETTE, PAPER, matrixColours } from './colours.js';
import { BOX, characters, draw } from './glyphs.js';
import { waiting } from './input.js';
import { readable } from './readable.js';
import { drawnCanvas, geometry, lastFrame, stats } from './screen.js';

window.VoltaraTesting = {
  screen: {
    stats: {
      get frames() {
        return stats.frames;
      },
      get layouts() {
        return stats.layouts;
      },
      get bells() {
        return bellsRung();
      },
    },
    frame: lastFrame,
    geometry,
    glyphs: () => characters,
    audioState,
    PALETTE,
    INK,
    PAPER,
    matrixColours,
    // Brought up to the last frame when read: the page draws it only for
    // the tests.
    get canvas() {
      return drawnCanvas();
    },
  },
  glyphs: { draw, BOX },
  reader: { readable },
  input: { waiting },
};
