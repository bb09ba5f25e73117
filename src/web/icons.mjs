// The page's icons, drawn by the page's own glyph code (page/glyphs.js): a
// double-lined box of the console's code page holding two of the status
// bar's hearts, bright white and light red on the menus' blue, the
// console's colours (src/console/palette.hpp). Writes icon.svg (the
// favicon), icon-192.png and icon-512.png and their maskable forms
// icon-maskable-192.png and icon-maskable-512.png (the web
// manifest's) into the folder given. The same sources always give the same bytes.
//
// Usage: node icons.mjs OUT_DIR [DEPFILE]
// DEPFILE: where to tell the build system the sources read (make's form,
// for OUT_DIR/icon.svg).
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';
import * as glyphs from './page/glyphs.js';
import { colour, readPalette } from './palette.mjs';

const [outDir, depfile] = process.argv.slice(2);
if (!outDir) {
  console.error('usage: node icons.mjs OUT_DIR [DEPFILE]');
  process.exit(2);
}

// The icon as cells of code page 437: 6 x 3 cells of 1 x 2 make a square.
const CELLS = [
  [201, 205, 205, 205, 205, 187],
  [186, 32, 3, 3, 32, 186],
  [200, 205, 205, 205, 205, 188],
];
const here = path.dirname(fileURLToPath(import.meta.url));
const paletteFile = path.join(here, '../console/palette.hpp');
const palette = readPalette(paletteFile);
const BACKGROUND = colour(palette, 'blue').rgb;
const COLOURS = { 3: colour(palette, 'light-red').rgb }; // the hearts
const LINES = colour(palette, 'bright-white').rgb;

// A 2D context that keeps what the glyph code draws: rectangles, and paths
// as polygons (curves flattened) in the icon's coordinates.
function recorder() {
  const shapes = [];
  let matrix = [1, 0, 0, 1, 0, 0];
  const stack = [];
  let path = [];
  let sub = null;
  const at = (x, y) => [matrix[0] * x + matrix[2] * y + matrix[4], matrix[1] * x + matrix[3] * y + matrix[5]];
  return {
    shapes,
    fillStyle: '',
    globalAlpha: 1,
    fillRect(x, y, w, h) {
      const [x0, y0] = at(x, y);
      const [x1, y1] = at(x + w, y + h);
      shapes.push({ rect: [x0, y0, x1, y1], svg: `M${x0} ${y0}H${x1}V${y1}H${x0}Z` });
    },
    save() {
      stack.push(matrix.slice());
    },
    restore() {
      matrix = stack.pop();
    },
    translate(x, y) {
      matrix = [matrix[0], matrix[1], matrix[2], matrix[3], ...at(x, y)];
    },
    scale(sx, sy) {
      matrix = [matrix[0] * sx, matrix[1] * sx, matrix[2] * sy, matrix[3] * sy, matrix[4], matrix[5]];
    },
    beginPath() {
      path = [];
      sub = null;
    },
    moveTo(x, y) {
      sub = { points: [at(x, y)], svg: `M${at(x, y).join(' ')}` };
      path.push(sub);
    },
    lineTo(x, y) {
      sub.points.push(at(x, y));
      sub.svg += `L${at(x, y).join(' ')}`;
    },
    bezierCurveTo(ax, ay, bx, by, x, y) {
      const [p0x, p0y] = sub.points[sub.points.length - 1];
      const a = at(ax, ay);
      const b = at(bx, by);
      const e = at(x, y);
      for (let i = 1; i <= 32; ++i) {
        const t = i / 32;
        const u = 1 - t;
        sub.points.push([
          u * u * u * p0x + 3 * u * u * t * a[0] + 3 * u * t * t * b[0] + t * t * t * e[0],
          u * u * u * p0y + 3 * u * u * t * a[1] + 3 * u * t * t * b[1] + t * t * t * e[1],
        ]);
      }
      sub.svg += `C${a.join(' ')} ${b.join(' ')} ${e.join(' ')}`;
    },
    closePath() {
      if (sub) sub.svg += 'Z';
    },
    fill() {
      shapes.push({ polygons: path.map((p) => p.points), svg: path.map((p) => p.svg).join('') });
    },
    rect() {},
    clip() {},
    fillText() {
      throw new Error('the icon uses no text glyph');
    },
    measureText() {
      return { width: 0 };
    },
  };
}

// The shapes of every cell for a cell of cw x 2cw, by colour.
function draw(cw) {
  const ch = 2 * cw;
  const layers = [];
  CELLS.forEach((row, r) =>
    row.forEach((byte, c) => {
      if (byte === 32) return;
      const ctx = recorder();
      glyphs.draw(ctx, byte, '', c * cw, r * ch, cw, ch, '');
      layers.push({ colour: COLOURS[byte] || LINES, shapes: ctx.shapes });
    }),
  );
  return layers;
}

// Whether (x, y) lies inside the polygons (even-odd).
function inside(polygons, x, y) {
  let odd = false;
  for (const p of polygons) {
    for (let i = 0, j = p.length - 1; i < p.length; j = i++) {
      const [xi, yi] = p[i];
      const [xj, yj] = p[j];
      if (yi > y !== yj > y && x < ((xj - xi) * (y - yi)) / (yj - yi) + xi) odd = !odd;
    }
  }
  return odd;
}

// The icon as RGB pixels, size x size, its cells centred in `share` of
// its side.
function raster(size, share = 1) {
  const cw = Math.floor((size * share) / 6);
  const offset = Math.floor((size - 6 * cw) / 2);
  const px = new Float64Array(size * size * 3);
  for (let i = 0; i < size * size; ++i) px.set(BACKGROUND, i * 3);
  const paint = (x, y, colour, cover) => {
    const i = (y * size + x) * 3;
    for (let k = 0; k < 3; ++k) px[i + k] = px[i + k] * (1 - cover) + colour[k] * cover;
  };
  const SAMPLES = 4;
  for (const { colour, shapes } of draw(cw)) {
    for (const s of shapes) {
      if (s.rect) {
        const [x0, y0, x1, y1] = s.rect;
        for (let y = y0; y < y1; ++y) for (let x = x0; x < x1; ++x) paint(x + offset, y + offset, colour, 1);
        continue;
      }
      const all = s.polygons.flat();
      const x0 = Math.floor(Math.min(...all.map((p) => p[0])));
      const x1 = Math.ceil(Math.max(...all.map((p) => p[0])));
      const y0 = Math.floor(Math.min(...all.map((p) => p[1])));
      const y1 = Math.ceil(Math.max(...all.map((p) => p[1])));
      for (let y = y0; y < y1; ++y) {
        for (let x = x0; x < x1; ++x) {
          let hits = 0;
          for (let sy = 0; sy < SAMPLES; ++sy) {
            for (let sx = 0; sx < SAMPLES; ++sx) {
              if (inside(s.polygons, x + (sx + 0.5) / SAMPLES, y + (sy + 0.5) / SAMPLES)) ++hits;
            }
          }
          if (hits) paint(x + offset, y + offset, colour, hits / (SAMPLES * SAMPLES));
        }
      }
    }
  }
  return px;
}

const CRC = new Int32Array(256).map((_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c;
});
function crc32(buf) {
  let c = -1;
  for (const b of buf) c = CRC[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ -1) >>> 0;
}

function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, 'ascii');
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, crc]);
}

function png(size, share) {
  const px = raster(size, share);
  const raw = Buffer.alloc(size * (size * 3 + 1));
  for (let y = 0; y < size; ++y) {
    raw[y * (size * 3 + 1)] = 0; // no filter
    for (let i = 0; i < size * 3; ++i) raw[y * (size * 3 + 1) + 1 + i] = Math.round(px[y * size * 3 + i]);
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header[8] = 8; // bits per channel
  header[9] = 2; // RGB
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header),
    chunk('IDAT', zlib.deflateSync(raw, { level: 9 })),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

function svg() {
  const cw = 8;
  const hex = (c) => `#${c.map((v) => v.toString(16).padStart(2, '0')).join('')}`;
  const parts = draw(cw).map(
    ({ colour, shapes }) => `<path fill="${hex(colour)}" d="${shapes.map((s) => s.svg).join('')}"/>`,
  );
  return (
    `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 ${6 * cw} ${6 * cw}">` +
    `<rect width="${6 * cw}" height="${6 * cw}" fill="${hex(BACKGROUND)}"/>${parts.join('')}</svg>\n`
  );
}

fs.mkdirSync(outDir, { recursive: true });
fs.writeFileSync(path.join(outDir, 'icon.svg'), svg());
for (const size of [192, 512]) fs.writeFileSync(path.join(outDir, `icon-${size}.png`), png(size));
// A phone may cut an installed page's icon to a circle or another shape
// that keeps only the middle, a circle 80 % of the side across; the box
// fills the whole icon above, so these hold it inside that circle's
// square, on the same blue.
const SAFE = 0.4 * Math.SQRT2;
for (const size of [192, 512]) {
  fs.writeFileSync(path.join(outDir, `icon-maskable-${size}.png`), png(size, SAFE));
}
if (depfile) {
  const sources = [fileURLToPath(import.meta.url), path.join(here, 'palette.mjs'), path.join(here, 'page/glyphs.js')];
  fs.writeFileSync(depfile, `${path.join(outDir, 'icon.svg')}: ${[...sources, paletteFile].join(' ')}\n`);
}
