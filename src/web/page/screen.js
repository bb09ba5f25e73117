// The game's screen in the page: a canvas of 80 x 25 cells scaled to the
// window, with the same screen as text over it (mirror.js), its cursor
// (cursor.js) and its colours (colours.js).
//
// The program hands over every frame (see web_renderer.cpp); the text and
// the cursor follow at once, and what the player sees (#view) is painted
// at the browser's next frame, once however many frames came meanwhile,
// and only where a cell changed: wholly when the cell size or the colours
// change. Cells are whole device pixels, twice as tall as wide, so lines
// stay crisp and join at any size. Each glyph is drawn white on black once
// per cell size and coloured once per pair of colours (a few pairs are
// kept: the game goes back and forth between its screens' colours). No
// filter lies over the screen: the compositor would run it over the whole
// screen whenever anything over it changed, the cursor's every blink. The
// white on black canvas (#canvas, unseen) is drawn only when the tests
// read it.
import { ring } from './bell.js';
import { INK, PALETTE, PAPER, colourer } from './colours.js';
import { forgetCursor, placeCursor } from './cursor.js';
import { FONT_FAMILY, characters, draw as drawGlyph } from './glyphs.js';
import { fitMirror, keepRows, resetMirror, updateMirror } from './mirror.js';

const COLUMNS = 80;
// The smallest cell: below it a double line's outer stroke would lie on
// the cell's edge.
const MIN_CELL_WIDTH = 5;

const frame = document.getElementById('frame');
const box = document.getElementById('screen');
const canvas = document.getElementById('canvas');
const loading = document.getElementById('loading');
const blurred = document.getElementById('blurred');
const ctx = canvas.getContext('2d', { alpha: false });
const view = document.getElementById('view');
const viewCtx = view.getContext('2d', { alpha: false });

let rows = 25;
let cells = new Uint8Array(COLUMNS * rows).fill(32); // the last frame
let shown = new Int16Array(COLUMNS * rows).fill(-1); // what the view has; -1 unknown
let drawn = new Int16Array(COLUMNS * rows).fill(-1); // what the canvas has
// In `shown`, a cell of the view cleared to its background.
const CLEARED = -2;
let bg = 0;
let fg = 7;
let cursor = { x: 0, y: 0, visible: false };
let cw = 0;
let ch = 0;
let dpr = 1;
let css = 1; // CSS pixels per canvas pixel

// Frames from the program, layouts, and the frame the view last showed.
export const stats = { frames: 0, layouts: 0, painted: 0 };

// The entry of `map` for `key`, made by `make` if it has none, and moved
// to the end; the entries used longest ago go past `kept`.
function recent(map, key, make, kept) {
  const entry = map.get(key) || make();
  map.delete(key);
  map.set(key, entry);
  if (map.size > kept) map.delete(map.keys().next().value);
  return entry;
}

// Each glyph's pixels at the current cell size, drawn the first time a
// cell needs it. A window dragged to and fro goes back and forth between
// a few sizes: their glyphs are kept too.
const SIZES_KEPT = 4;
const glyphsBySize = new Map();
let glyphPixels = [];
const scratch = document.createElement('canvas');
const scratchCtx = scratch.getContext('2d', { alpha: false, willReadFrequently: true });

// A glyph's white on black pixels, and whether it has no ink at all.
function glyphOf(byte) {
  let glyph = glyphPixels[byte];
  if (glyph) return glyph;
  if (scratch.width !== cw || scratch.height !== ch) {
    scratch.width = cw;
    scratch.height = ch;
  }
  scratchCtx.fillStyle = PALETTE[PAPER];
  scratchCtx.fillRect(0, 0, cw, ch);
  drawGlyph(scratchCtx, byte, characters[byte], 0, 0, cw, ch, PALETTE[INK]);
  const pixels = scratchCtx.getImageData(0, 0, cw, ch);
  glyph = { pixels, empty: pixels.data.every((v, i) => i % 4 === 3 || v === 0) };
  glyphPixels[byte] = glyph;
  return glyph;
}

// Each glyph in the screen's colours at the current cell size, by pair of
// colours, the pair last used last.
const PAIRS_KEPT = 4;
const colouredByPair = new Map();
let coloured = null; // the glyphs in the colours of the view
let paintedIn = -1; // the pair of colours the view is painted in

function usePair(pair) {
  coloured = recent(colouredByPair, pair, () => ({ colour: colourer(pair >> 4, pair & 15), glyphs: [] }), PAIRS_KEPT);
  paintedIn = pair;
}

function paintCell(i) {
  const byte = cells[i];
  coloured.glyphs[byte] ||= coloured.colour(glyphOf(byte).pixels);
  viewCtx.putImageData(coloured.glyphs[byte], (i % COLUMNS) * cw, Math.floor(i / COLUMNS) * ch);
  shown[i] = byte;
}

// The view brought up to the last frame. New colours clear it to the new
// background, and only cells with ink are drawn again.
let painting = 0;
function paintView() {
  painting = 0;
  if (!characters || !cw) return;
  stats.painted = stats.frames;
  const pair = bg * 16 + fg;
  if (pair !== paintedIn) {
    usePair(pair);
    shown.fill(-1);
  }
  if (shown.includes(-1)) {
    viewCtx.fillStyle = PALETTE[bg];
    viewCtx.fillRect(0, 0, view.width, view.height);
    shown.fill(CLEARED);
  }
  for (let i = 0; i < cells.length; ++i) {
    const byte = cells[i];
    if (byte === shown[i]) continue;
    if (shown[i] === CLEARED && glyphOf(byte).empty) shown[i] = byte;
    else paintCell(i);
  }
}

// A paint that cannot wait for the next frame: after a resize has cleared
// the view, and when the tests read it.
function paintViewNow() {
  if (!painting) return;
  cancelAnimationFrame(painting);
  paintView();
}

// The view as the last frame has it, and the colours it is painted in.
export function viewNow() {
  paintViewNow();
  return { view, bg: PALETTE[paintedIn >> 4], fg: PALETTE[paintedIn & 15] };
}

// The white on black canvas brought up to the last frame: the tests read
// it.
export function drawnCanvas() {
  if (!characters || !cw) return canvas;
  for (let i = 0; i < cells.length; ++i) {
    if (cells[i] === drawn[i]) continue;
    ctx.putImageData(glyphOf(cells[i]).pixels, (i % COLUMNS) * cw, Math.floor(i / COLUMNS) * ch);
    drawn[i] = cells[i];
  }
  return canvas;
}

const showCursor = () => placeCursor(cursor, { cw, ch, css }, PALETTE[fg]);

// Brings the mirror and the cursor up to the last frame at once, and the
// view at the browser's next frame. `changed` marks the rows whose cells
// may differ from the mirror's.
function paint(changed) {
  if (!characters || !cw) return;
  updateMirror(cells, changed);
  showCursor();
  painting ||= requestAnimationFrame(paintView);
}

function resizeRows(n) {
  rows = n;
  cells = new Uint8Array(COLUMNS * rows).fill(32);
  shown = new Int16Array(COLUMNS * rows).fill(-1);
  drawn = new Int16Array(COLUMNS * rows).fill(-1);
  resetMirror(rows);
  layout();
}

// One frame from the program: the model's cells, its colours, its cursor,
// and whether a bell rang since the last frame.
const dirty = new Uint8Array(50);
export function draw(bytes, nrows, background, foreground, cursorX, cursorY, cursorVisible, bell, kept, isLive) {
  if (nrows !== rows) resizeRows(nrows);
  keepRows(kept, isLive !== false);
  dirty.fill(0);
  for (let i = 0; i < bytes.length; ++i) {
    if (cells[i] !== bytes[i]) {
      cells[i] = bytes[i];
      dirty[Math.floor(i / COLUMNS)] = 1;
    }
  }
  bg = background & 15;
  fg = foreground & 15;
  cursor = { x: cursorX, y: cursorY, visible: cursorVisible };
  const first = stats.frames++ === 0;
  if (first) {
    loading.hidden = true;
    dirty.fill(1);
  }
  paint(dirty);
  if (first) {
    paintViewNow();
    document.dispatchEvent(new Event('voltara-first-frame'));
  }
  if (bell) ring();
}

// The largest whole cell size that fits the screen's frame, and the
// canvas placed on whole device pixels so nothing blurs. A frame too small
// for the smallest cell gets that cell scaled down. A phone held upright
// shows the screen at the top, over the keys.
function layout() {
  pending = false;
  stats.layouts++;
  dpr = window.devicePixelRatio || 1;
  const width = frame.clientWidth * dpr;
  const height = frame.clientHeight * dpr;
  const cell = Math.max(MIN_CELL_WIDTH, Math.floor(Math.min(width / COLUMNS, height / (rows * 2))));
  const resized = cell !== cw || canvas.height !== rows * cell * 2;
  cw = cell;
  ch = cw * 2;
  if (resized) {
    canvas.width = COLUMNS * cw;
    canvas.height = rows * ch;
    view.width = canvas.width;
    view.height = canvas.height;
    glyphPixels = recent(glyphsBySize, cw, () => [], SIZES_KEPT);
  }
  const fit = Math.min(1, width / canvas.width, height / canvas.height) || 1;
  blurred.hidden = fit >= 1;
  const scale = fit / dpr;
  const cssWidth = canvas.width * scale;
  const cssHeight = canvas.height * scale;
  const keysBelow = !document.getElementById('keys').hidden && window.innerHeight > window.innerWidth;
  const left = Math.max(0, Math.floor((width - canvas.width * fit) / 2)) / dpr;
  const top = keysBelow ? 0 : Math.max(0, Math.floor((height - canvas.height * fit) / 2)) / dpr;
  box.style.transform = `translate(${left}px, ${top}px)`;
  if (!resized && scale === css) return;
  css = scale;
  canvas.style.width = `${cssWidth}px`;
  canvas.style.height = `${cssHeight}px`;
  view.style.width = `${cssWidth}px`;
  view.style.height = `${cssHeight}px`;
  box.style.width = `${cssWidth}px`;
  box.style.height = `${cssHeight}px`;

  const lineHeight = ch * css;
  ctx.font = `${lineHeight}px ${FONT_FAMILY}`;
  fitMirror(lineHeight, ctx.measureText('M').width || lineHeight / 2, cw * css);

  if (resized) blank();
  forgetCursor();
  paint(null);
  paintViewNow();
}

// A new size: the glyphs are coloured anew, and every cell of the view and
// of the canvas is drawn again.
function blank() {
  colouredByPair.clear();
  paintedIn = -1;
  shown.fill(-1);
  drawn.fill(-1);
}

// Resizes come in bursts, many per frame: the layout runs once, at the
// next frame, with the last size.
let pending = false;
export function relayout() {
  if (pending) return;
  pending = true;
  requestAnimationFrame(layout);
}

// After the browser dropped the canvas (to save memory in a background
// tab), the last frame is painted again.
canvas.addEventListener('contextrestored', () => drawn.fill(-1));
view.addEventListener('contextrestored', () => {
  shown.fill(-1);
  paint(null);
});
window.addEventListener('resize', relayout);
if (window.ResizeObserver) new ResizeObserver(relayout).observe(frame);
document.addEventListener('visibilitychange', () => {
  if (!document.hidden) paint(null);
  else showCursor();
});

resizeRows(rows);

// The cursor as the last frame has it.
export const cursorNow = () => ({ ...cursor });
// The cell geometry in device pixels, and the last frame, for the tests.
export const geometry = () => ({ cw, ch, dpr, css, rows, columns: COLUMNS });
export const lastFrame = () => ({ cells: cells.slice(), bg, fg, cursor: { ...cursor } });
