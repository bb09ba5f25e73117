// How the page's keys become the key names the program takes (input.js):
// which key presses are the game's, and how far a wheel or a finger moves
// the view. Nothing here touches the page.

// One character: what a printable key's name is.
export function isCharacter(key) {
  const chars = Array.from(key);
  return chars.length === 1 && key.codePointAt(0) >= 32 && key !== '\u007f';
}

// Whether a key press (a keydown event's fields) is the game's: a
// character, or a key the program names (`named`, a Set); never one held
// with Ctrl, Alt or Meta, which stay the browser's (copy, find, reload),
// unless it is AltGr's character.
export function isGameKey(e, named) {
  if (e.isComposing) return false;
  const altGraph = Boolean(e.getModifierState && e.getModifierState('AltGraph'));
  if ((e.ctrlKey || e.metaKey || e.altKey) && !altGraph) return false;
  return isCharacter(e.key) || named.has(e.key);
}

// The wheel: one Up or Down per notch, as the arrows. `carry` is the part
// of a notch left from the last turns the same way; returns the keys and
// what is left now.
const NOTCH = [100, 3, 1]; // pixels, lines, pages per notch, by deltaMode
export function wheelKeys(carry, deltaY, deltaMode) {
  const step = deltaY / (NOTCH[deltaMode] || 100);
  let wheel = Math.sign(step) !== Math.sign(carry) ? 0 : carry;
  wheel += step;
  const keys = [];
  while (wheel <= -1) {
    keys.push('ArrowUp');
    wheel += 1;
  }
  while (wheel >= 1) {
    keys.push('ArrowDown');
    wheel -= 1;
  }
  return { keys, carry: wheel };
}

// A finger moved from `from` to `to` (CSS pixels down the page) over rows
// `row` pixels tall: one Up per row it travelled down (the rows above come
// into view), one Down per row up. Returns the keys and where the finger
// counts from now.
export function swipeKeys(from, to, row) {
  const keys = [];
  while (to - from >= row) {
    keys.push('ArrowUp');
    from += row;
  }
  while (from - to >= row) {
    keys.push('ArrowDown');
    from -= row;
  }
  return { keys, from };
}
