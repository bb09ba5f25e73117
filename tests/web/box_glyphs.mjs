// What the glyph tests know of the box glyphs, in the browser
// (glyphs.test.mjs) and under node (page/glyphs.test.mjs).

// Every cell width the page draws at, from the smallest it uses.
export const SIZES = [5, 6, 7, 8, 9, 10, 12, 15, 16, 20, 24, 31];

// Each box glyph with its pieces of line: a corner of a double line is two
// nested corners, a double line meeting a single one keeps its far stroke
// whole, and a line straight through crosses the other (4-connected parts).
export const PARTS = {
  179: 1,
  180: 1,
  191: 1,
  192: 1,
  193: 1,
  194: 1,
  195: 1,
  196: 1,
  197: 1,
  217: 1,
  218: 1,
  186: 2,
  205: 2,
  187: 2,
  188: 2,
  200: 2,
  201: 2,
  185: 3,
  204: 3,
  202: 3,
  203: 3,
  206: 4,
  181: 1,
  182: 2,
  183: 1,
  184: 1,
  189: 1,
  190: 1,
  198: 1,
  199: 2,
  207: 2,
  208: 1,
  209: 2,
  210: 1,
  211: 1,
  212: 1,
  213: 1,
  214: 1,
  215: 1,
  216: 1,
};
