// The glyphs of code page 437, each drawn inside one cell of the canvas.
//
// Box lines and blocks are drawn from the cell's own geometry, so that lines
// join across cells and half blocks split a cell exactly at any size; the
// hearts, triangles and the small square are drawn as shapes too. Every
// other glyph is text in the browser's own monospace font: nothing is
// fetched. A glyph never paints outside its cell. Nothing here touches the
// page: the icons' build (icons.mjs) and the unit tests draw with it too.

// The character of each byte, from the program (bridge.js), before the
// first frame.
export let characters = null;
export function setCharacters(table) {
  characters = table;
}
// The arms of each box-drawing glyph: up, down, left, right; 0 none,
// 1 a single line, 2 a double line.
export const BOX = {
  179: [1, 1, 0, 0],
  180: [1, 1, 1, 0],
  181: [1, 1, 2, 0],
  182: [2, 2, 1, 0],
  183: [0, 2, 1, 0],
  184: [0, 1, 2, 0],
  185: [2, 2, 2, 0],
  186: [2, 2, 0, 0],
  187: [0, 2, 2, 0],
  188: [2, 0, 2, 0],
  189: [2, 0, 1, 0],
  190: [1, 0, 2, 0],
  191: [0, 1, 1, 0],
  192: [1, 0, 0, 1],
  193: [1, 0, 1, 1],
  194: [0, 1, 1, 1],
  195: [1, 1, 0, 1],
  196: [0, 0, 1, 1],
  197: [1, 1, 1, 1],
  198: [1, 1, 0, 2],
  199: [2, 2, 0, 1],
  200: [2, 0, 0, 2],
  201: [0, 2, 0, 2],
  202: [2, 0, 2, 2],
  203: [0, 2, 2, 2],
  204: [2, 2, 0, 2],
  205: [0, 0, 2, 2],
  206: [2, 2, 2, 2],
  207: [1, 0, 2, 2],
  208: [2, 0, 1, 1],
  209: [0, 1, 2, 2],
  210: [0, 2, 1, 1],
  211: [2, 0, 0, 1],
  212: [1, 0, 0, 2],
  213: [0, 1, 0, 2],
  214: [0, 2, 0, 1],
  215: [2, 2, 1, 1],
  216: [1, 1, 2, 2],
  217: [1, 0, 1, 0],
  218: [0, 1, 0, 1],
};

// Shades: the share of the cell in the foreground colour.
const SHADE = { 176: 0.25, 177: 0.5, 178: 0.75 };

// The stroke of a line: one device pixel per 8 of cell width.
function stroke(cw) {
  return Math.max(1, Math.round(cw / 8));
}

// Rectangles [x0, y0, x1, y1) of a box glyph in a cw x ch cell. A single
// line runs through the middle; a double line is two strokes with one
// stroke's gap between them around the middle. Where lines meet, each
// stroke stops at the stroke it joins, so corners close and a double line
// never crosses its own gap unless a line goes straight through.
export function boxRects(arms, cw, ch) {
  const [u, d, l, r] = arms;
  const t = stroke(cw);
  const cx = Math.floor((cw - t) / 2);
  const cy = Math.floor((ch - t) / 2);
  const vert = Math.max(u, d);
  const horiz = Math.max(l, r);
  const rects = [];
  const h = (y, x0, x1) => rects.push([x0, y, x1, y + t]);
  const v = (x, y0, y1) => rects.push([x, y0, x + t, y1]);

  if (l === 1) h(cy, 0, vert === 2 ? (u && d ? (r ? cx + t : cx - t) : cx + 2 * t) : cx + t);
  if (r === 1) h(cy, vert === 2 ? (u && d ? (l ? cx : cx + 2 * t) : cx - t) : cx, cw);
  if (l === 2) {
    h(cy - t, 0, vert === 2 ? (u ? cx : cx + 2 * t) : cx + t);
    h(cy + t, 0, vert === 2 ? (d ? cx : cx + 2 * t) : cx + t);
  }
  if (r === 2) {
    h(cy - t, vert === 2 ? (u ? cx + t : cx - t) : cx, cw);
    h(cy + t, vert === 2 ? (d ? cx + t : cx - t) : cx, cw);
  }
  if (u === 1) v(cx, 0, horiz === 2 ? (l && r ? (d ? cy + t : cy - t) : cy + 2 * t) : cy + t);
  if (d === 1) v(cx, horiz === 2 ? (l && r ? (u ? cy : cy + 2 * t) : cy - t) : cy, ch);
  if (u === 2) {
    v(cx - t, 0, horiz === 2 ? (l ? cy : cy + 2 * t) : cy + t);
    v(cx + t, 0, horiz === 2 ? (r ? cy : cy + 2 * t) : cy + t);
  }
  if (d === 2) {
    v(cx - t, horiz === 2 ? (l ? cy + t : cy - t) : cy, ch);
    v(cx + t, horiz === 2 ? (r ? cy + t : cy - t) : cy, ch);
  }
  return rects;
}

// Blocks as rectangles of the cell.
function blockRects(byte, cw, ch) {
  const half = Math.round(cw / 2);
  switch (byte) {
    case 219:
      return [[0, 0, cw, ch]];
    case 220:
      return [[0, ch / 2, cw, ch]];
    case 221:
      return [[0, 0, half, ch]];
    case 222:
      return [[half, 0, cw, ch]];
    case 223:
      return [[0, 0, cw, ch / 2]];
    case 254: {
      const margin = Math.round(cw * 0.125);
      const w = cw - 2 * margin;
      const hh = Math.round(ch * 0.44);
      const x = margin;
      const y = Math.floor((ch - hh) / 2);
      return [[x, y, x + w, y + hh]];
    }
    default:
      return null;
  }
}

// Shapes drawn as paths, in a unit square that is then fitted to the
// glyph's box in the cell.
const SHAPES = {
  3(ctx) {
    // heart
    ctx.moveTo(0.5, 1);
    ctx.bezierCurveTo(0.1, 0.68, 0, 0.45, 0, 0.27);
    ctx.bezierCurveTo(0, 0.05, 0.3, -0.07, 0.5, 0.2);
    ctx.bezierCurveTo(0.7, -0.07, 1, 0.05, 1, 0.27);
    ctx.bezierCurveTo(1, 0.45, 0.9, 0.68, 0.5, 1);
  },
  16(ctx) {
    ctx.moveTo(0, 0);
    ctx.lineTo(1, 0.5);
    ctx.lineTo(0, 1);
  }, // ►
  17(ctx) {
    ctx.moveTo(1, 0);
    ctx.lineTo(0, 0.5);
    ctx.lineTo(1, 1);
  }, // ◄
  30(ctx) {
    ctx.moveTo(0, 1);
    ctx.lineTo(0.5, 0);
    ctx.lineTo(1, 1);
  }, // ▲
  31(ctx) {
    ctx.moveTo(0, 0);
    ctx.lineTo(1, 0);
    ctx.lineTo(0.5, 1);
  }, // ▼
};

// The text font for a cell height: a size whose advance fits the cell
// width, and where to put the baseline so the letters sit in the middle.
export const FONT_FAMILY = '"DejaVu Sans Mono", "Liberation Mono", Consolas, Menlo, monospace';
let fontFor = { cw: 0, ch: 0 };

function fitFont(ctx, cw, ch) {
  if (fontFor.cw === cw && fontFor.ch === ch) return fontFor;
  let size = Math.floor(ch * 0.8);
  ctx.font = `${size}px ${FONT_FAMILY}`;
  const advance = ctx.measureText('M').width;
  if (advance > cw) {
    size = Math.max(1, Math.floor((size * cw) / advance));
    ctx.font = `${size}px ${FONT_FAMILY}`;
  }
  const m = ctx.measureText('Mg');
  const ascent = m.fontBoundingBoxAscent || size * 0.8;
  const descent = m.fontBoundingBoxDescent || size * 0.2;
  const baseline = Math.round((ch - (ascent + descent)) / 2 + ascent);
  fontFor = { cw, ch, font: ctx.font, baseline };
  return fontFor;
}

function fill(ctx, x, y, rects) {
  for (const [x0, y0, x1, y1] of rects) ctx.fillRect(x + x0, y + y0, x1 - x0, y1 - y0);
}

// Draws `byte` (whose character is `glyph`) in the foreground colour into
// the cell at (x, y), over a background already painted.
export function draw(ctx, byte, glyph, x, y, cw, ch, colour) {
  ctx.fillStyle = colour;
  const arms = BOX[byte];
  if (arms) return fill(ctx, x, y, boxRects(arms, cw, ch));
  const block = blockRects(byte, cw, ch);
  if (block) return fill(ctx, x, y, block);
  if (SHADE[byte]) {
    ctx.globalAlpha = SHADE[byte];
    ctx.fillRect(x, y, cw, ch);
    ctx.globalAlpha = 1;
    return undefined;
  }
  const shape = SHAPES[byte];
  if (shape) {
    // Equal margins left and right keep the shape symmetric in its cell.
    const margin = Math.round(cw * (byte === 3 ? 0.075 : 0.0625));
    const w = cw - 2 * margin;
    const hh = Math.round(ch * (byte === 3 ? 0.42 : 0.4));
    ctx.save();
    ctx.translate(x + margin, y + Math.floor((ch - hh) / 2));
    ctx.scale(w, hh);
    ctx.beginPath();
    shape(ctx);
    ctx.closePath();
    ctx.fill();
    ctx.restore();
    return undefined;
  }
  if (glyph === ' ' || glyph === '\u00a0') return undefined;
  const f = fitFont(ctx, cw, ch);
  ctx.save();
  ctx.beginPath();
  ctx.rect(x, y, cw, ch);
  ctx.clip();
  ctx.font = f.font;
  ctx.textAlign = 'center';
  ctx.textBaseline = 'alphabetic';
  ctx.fillText(glyph, x + cw / 2, y + f.baseline);
  ctx.restore();
  return undefined;
}
