// The console's 16 colours as the page's build reads them from the one
// place they are written, src/console/palette.hpp: each entry
// "{0xRR, 0xGG, 0xBB},  // D name" of kPalette, by palette digit D.
import fs from 'node:fs';

// [{ digit, name ('light-blue'), rgb: [r, g, b], hex ('#0000ff') }], in
// palette order.
export function readPalette(file) {
  const text = fs.readFileSync(file, 'utf8');
  const table = /kPalette = \{\{([\s\S]*?)\}\};/.exec(text);
  if (!table) throw new Error(`${file}: no kPalette table`);
  const entry =
    /\{\s*0x([0-9A-Fa-f]{2}),\s*0x([0-9A-Fa-f]{2}),\s*0x([0-9A-Fa-f]{2})\s*\},\s*\/\/\s*([0-9A-F])\s+([a-z ]+)/g;
  const colours = [...table[1].matchAll(entry)].map((m) => {
    const rgb = [m[1], m[2], m[3]].map((h) => parseInt(h, 16));
    return {
      digit: parseInt(m[4], 16),
      name: m[5].trim().replace(/ +/g, '-'),
      rgb,
      hex: `#${rgb.map((v) => v.toString(16).padStart(2, '0')).join('')}`,
    };
  });
  if (colours.length !== 16 || colours.some((c, i) => c.digit !== i)) {
    throw new Error(`${file}: kPalette does not read as 16 colours "{0xRR, 0xGG, 0xBB},  // D name" in order`);
  }
  return colours;
}

// The colour named `name` ('bright-white').
export function colour(palette, name) {
  const found = palette.find((c) => c.name === name);
  if (!found) throw new Error(`no colour "${name}" in the palette: ${palette.map((c) => c.name).join(', ')}`);
  return found;
}
