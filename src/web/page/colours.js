// The screen's colours. The canvas holds the glyphs white on black; the
// screen's two colours (the console colours the whole screen at once) are
// a colour matrix's (#colours in the page), which makes of each white on
// black glyph the glyph the player sees (screen.js).

// The console's 16 colours, by palette digit: the program's own table
// (console/palette.hpp), filled in at start before the first frame.
export const PALETTE = [];
// The canvas's own colours, which the colour matrix maps to the screen's.
export const INK = 15;
export const PAPER = 0;

export function setPalette(colours) {
  PALETTE.splice(0, Infinity, ...colours);
}

const matrix = document.getElementById('colour-matrix');
let shownColours = '';

// The colour matrix: white becomes the foreground, black the background,
// and the grey of a smoothed edge what drawing in those colours gives.
function hexRGB(colour) {
  return [1, 3, 5].map((k) => parseInt(colour.slice(k, k + 2), 16));
}
// Whether the colours changed.
export function colourScreen(bg, fg) {
  const key = `${bg}${fg}`;
  if (key === shownColours) return false;
  const b = hexRGB(PALETTE[bg]);
  const f = hexRGB(PALETTE[fg]);
  const rows = [0, 1, 2].map((k) => `${(f[k] - b[k]) / 255} 0 0 0 ${b[k] / 255}`);
  matrix.setAttribute('values', `${rows.join(' ')} 0 0 0 1 0`);
  shownColours = key;
  return true;
}

// A white on black glyph's pixels in the screen's colours, by the colour
// matrix's own arithmetic.
export function colourGlyph(plain, bg, fg) {
  const pixels = new ImageData(plain.width, plain.height);
  const b = hexRGB(PALETTE[bg]);
  const f = hexRGB(PALETTE[fg]);
  for (let i = 0; i < plain.data.length; i += 4) {
    for (let k = 0; k < 3; ++k) pixels.data[i + k] = Math.round(b[k] + (plain.data[i + k] * (f[k] - b[k])) / 255);
    pixels.data[i + 3] = 255;
  }
  return pixels;
}

// The colours the matrix lays over the canvas now, read back from it.
export function matrixColours() {
  const v = matrix.getAttribute('values').split(/\s+/).map(Number);
  const hex = (x) =>
    Math.round(x * 255)
      .toString(16)
      .padStart(2, '0');
  const b = [4, 9, 14].map((k) => v[k]);
  const f = [0, 5, 10].map((k, i) => v[k] + b[i]);
  return { bg: `#${b.map(hex).join('')}`, fg: `#${f.map(hex).join('')}` };
}
