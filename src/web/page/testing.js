// The browser tests' one door into the page: what they read of its state
// (the last frame, the cell geometry, the counts of frames, layouts and
// bells) and the pure parts they draw or read with, on one global object
// of its own. The page itself never reads it; tests/web/checks.js adds its
// checks to it.
import { audioState, bellsRung } from './bell.js';
import { INK, PALETTE, PAPER } from './colours.js';
import { BOX, characters, draw } from './glyphs.js';
import { waiting } from './input.js';
import { readable } from './readable.js';
import { drawnCanvas, geometry, lastFrame, stats, viewNow } from './screen.js';

window.VoltaraTesting = {
  screen: {
    stats: {
      get frames() {
        return stats.frames;
      },
      get layouts() {
        return stats.layouts;
      },
      get painted() {
        return stats.painted;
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
    // The glyphs white on black, brought up to the last frame when read:
    // the page draws it only for the tests.
    get canvas() {
      return drawnCanvas();
    },
    // What the player sees ({ view, bg, fg }: the canvas and the colours it
    // is painted in), painted now if its paint waits for the next frame.
    get view() {
      return viewNow();
    },
  },
  glyphs: { draw, BOX },
  reader: { readable },
  input: { waiting },
};
