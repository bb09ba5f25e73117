// What a screen reader hears: when the game waits for the player (a menu's
// prompt, a message waiting for a key, a briefing's orders), the text that
// is new on the screen since it last spoke, as readable words. The frames
// of a flight are never spoken; drawings and the map are named, not read
// out as strings of punctuation. The screen's full text stays in the page's
// text copy (#text) for find and copy.
import { screenDocument } from './mirror.js';
import { readable } from './readable.js';
import { cursorNow } from './screen.js';

const region = document.getElementById('reading');
// Entries kept in the log, so that a reader can go back over them.
const KEPT = 4;

// What it last said, as the screen's rows (those above the window, then
// the window's), for the game's own screen and for a view scrolled back.
let spokenLive = [];
let spokenView = [];

// Called when the program starts to wait for the player.
export function speak() {
  const doc = screenDocument();
  const rows = doc.kept.concat(doc.window);
  const before = doc.live ? spokenLive : spokenView;
  if (doc.live) {
    spokenLive = rows;
    spokenView = [];
  } else {
    spokenView = rows;
  }
  const changed = [];
  for (let r = 0; r < rows.length; ++r) if (rows[r] !== (before[r] || '')) changed.push(r);
  // Typing at a prompt: the player knows what was typed, and the reader
  // echoes keys itself.
  const typing = doc.kept.length + cursorNow().y;
  if (changed.length === 1 && changed[0] === typing) {
    const was = readable(before[typing] || '');
    const is = readable(rows[typing]);
    if (was && (is.startsWith(was) || was.startsWith(is))) return;
    // A number typed on a row of its own: its first digit alone reads as
    // nothing, so the row's own text tells the typing.
    const wasRow = before[typing] || '';
    const isRow = rows[typing];
    if (wasRow.trim() && (isRow.startsWith(wasRow) || wasRow.startsWith(isRow))) return;
  }
  // A drawing is named once, where it starts.
  const lines = [];
  let drawn = false;
  for (const r of changed) {
    const words = readable(rows[r]);
    if (words) {
      lines.push(words);
    } else if (rows[r] && !drawn) {
      lines.push('(dibujo)');
      drawn = true;
    }
  }
  // A drawing alone, or only blanks, says nothing new.
  if (!lines.some((l) => l !== '(dibujo)')) return;
  say(lines.join('\n'));
}

function say(text) {
  const entry = document.createElement('p');
  entry.textContent = text;
  region.appendChild(entry);
  while (region.childElementCount > KEPT) region.firstElementChild.remove();
}
