// The screen's colours. Glyphs are drawn once, white on black (INK on
// PAPER); the console colours the whole screen at once with two colours,
// which are given to a glyph by arithmetic: a channel's grey g becomes
// bg + g/255 * (fg - bg), what drawing the glyph in those colours gives,
// its smoothed edges included.

// The console's 16 colours, by palette digit: the program's own table
// (console/palette.hpp), filled in at start before the first frame.
export const PALETTE = [];
// The colours the glyphs are drawn in, before they are coloured.
export const INK = 15;
export const PAPER = 0;

export function setPalette(colours) {
  PALETTE.splice(0, Infinity, ...colours);
}

function hexRGB(colour) {
  return [1, 3, 5].map((k) => parseInt(colour.slice(k, k + 2), 16));
}

// What colours a white on black glyph's pixels in `fg` on `bg` (palette
// digits): one table per channel, from each of the 256 greys to its
// colour, so that a glyph costs three look-ups a pixel.
export function colourer(bg, fg) {
  const b = hexRGB(PALETTE[bg]);
  const f = hexRGB(PALETTE[fg]);
  const tables = [0, 1, 2].map((k) =>
    Uint8ClampedArray.from({ length: 256 }, (_, g) => Math.round(b[k] + (g * (f[k] - b[k])) / 255)),
  );
  const [red, green, blue] = tables;
  return (plain) => {
    const pixels = new ImageData(plain.width, plain.height);
    const from = plain.data;
    const to = pixels.data;
    for (let i = 0; i < from.length; i += 4) {
      to[i] = red[from[i]];
      to[i + 1] = green[from[i + 1]];
      to[i + 2] = blue[from[i + 2]];
      to[i + 3] = 255;
    }
    return pixels;
  };
}
