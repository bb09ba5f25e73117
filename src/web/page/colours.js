// The screen's colours. The canvas holds the glyphs white on black; the
// screen's two colours (the console colours the whole screen at once) are
// laid over it by a colour matrix (#colours in the page), so a change of
// colour repaints nothing.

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
export function colourScreen(bg, fg) {
  const key = `${bg}${fg}`;
  if (key === shownColours) return;
  const b = hexRGB(PALETTE[bg]);
  const f = hexRGB(PALETTE[fg]);
  const rows = [0, 1, 2].map((k) => `${(f[k] - b[k]) / 255} 0 0 0 ${b[k] / 255}`);
  matrix.setAttribute('values', `${rows.join(' ')} 0 0 0 1 0`);
  shownColours = key;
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
