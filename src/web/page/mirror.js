// The screen as text in the page (#text), invisible over the canvas, for
// the browser's find and copy, the screen reader's copy (reader.js) and
// tests: one line per row, one character per cell, so that a selection
// covers what it copies.
import { characters } from './glyphs.js';

const COLUMNS = 80;
const mirror = document.getElementById('text');

let mirrorRows = [];
let keptRows = []; // the rows above the window, as text
let live = true; // whether the frame is the game's screen, not a view

// The text of a row of `COLUMNS` bytes from `at` in `bytes`, trailing
// blanks trimmed.
function textOf(bytes, at) {
  let s = '';
  for (let c = 0; c < COLUMNS; ++c) s += characters[bytes[at + c]];
  return s.replace(/ +$/, '');
}

// A mirror of `rows` empty lines.
export function resetMirror(rows) {
  mirrorRows = [];
  mirror.textContent = '';
  for (let r = 0; r < rows; ++r) {
    const line = document.createElement('span');
    line.textContent = r === rows - 1 ? '' : '\n';
    mirror.appendChild(line);
    mirrorRows.push('');
  }
}

// Brings the mirror up to `cells`; `changed` marks the rows whose cells may
// differ from the mirror's (null: all of them).
export function updateMirror(cells, changed) {
  const rows = mirrorRows.length;
  for (let r = 0; r < rows; ++r) {
    if (changed && !changed[r]) continue;
    const text = textOf(cells, r * COLUMNS);
    if (mirrorRows[r] === text) continue;
    mirrorRows[r] = text;
    mirror.children[r].textContent = r === rows - 1 ? text : text + '\n';
  }
}

// The rows above the window, when the program sends them; whether the
// frame is the game's own screen.
export function keepRows(kept, isLive) {
  if (kept && characters) {
    keptRows = [];
    for (let r = 0; r < kept.length / COLUMNS; ++r) keptRows.push(textOf(kept, r * COLUMNS));
  }
  live = isLive;
}

// The window's rows and the rows kept above it, and whether they are the
// game's own screen rather than a view scrolled back over it.
export const screenDocument = () => ({ kept: keptRows, window: mirrorRows.slice(), live });

// The mirror's lines laid over the canvas: `lineHeight` CSS pixels a row,
// a character's `advance` scaled to a cell `cellWidth` wide.
export function fitMirror(lineHeight, advance, cellWidth) {
  mirror.style.fontSize = `${lineHeight}px`;
  mirror.style.lineHeight = `${lineHeight}px`;
  mirror.style.transform = `scaleX(${cellWidth / advance})`;
}
