// The one place the program (the C++ side) reaches the page: the entry
// points its EM_JS blocks call, on one global object, and nothing else
// (ARCHITECTURE.md lists them beside their callers).
import { wait } from './clock.js';
import { setPalette } from './colours.js';
import { setCharacters } from './glyphs.js';
import { setNamedKeys, take, waitForKey } from './input.js';
import { gameFailed, gameOver } from './page.js';
import { draw } from './screen.js';

window.Voltara = Object.freeze({
  // page.cpp, before the first frame: the character of each byte, the
  // console's colours ('#rrggbb' by palette digit) and the names of the
  // keys the game takes beside the characters.
  prepare(characters, palette, keyNames) {
    // The colours first: the characters let the page paint.
    setPalette(palette);
    setCharacters(characters);
    setNamedKeys(keyNames);
  },
  // web_renderer.cpp: a frame (see screen.js).
  draw,
  // web_keys.cpp: the next queued key name or null, and a promise of one.
  takeKey: take,
  waitForKey,
  // web_clock.cpp: a promise of `ms` milliseconds of the page shown.
  wait,
  // page.cpp: the game ended, or stopped by an error.
  gameOver,
  gameFailed,
});
