// What a screen reader hears: when the game waits for the player (a menu's
// prompt, a message waiting for a key, a briefing's orders), the text that
// is new on the screen since it last spoke, as readable words. The frames
// of a flight are never spoken; drawings and the map are named, not read
// out as strings of punctuation. The screen's full text stays in the page's
// text copy (#texto) for find and copy.
(function () {
  'use strict';
  const V = (window.Voltara = window.Voltara || {});

  const region = document.getElementById('lectura');
  // Entries kept in the log, so that a reader can go back over them.
  const KEPT = 4;

  // Characters that may stand beside a word's letters and still read as
  // part of it: sentence punctuation, quotes, signs of money and numbers.
  const BESIDE_WORDS = /^[.,:;!?¡¿'"()$%+\-/]*$/;
  const WORD = /[\p{L}\p{N}]/gu;

  // A row as words: hearts become their count, tokens that are not words
  // are dropped, and a row left with no word of two letters or digits is a
  // drawing ('').
  function readable(row) {
    const text = row.replace(/♥+/g, (h) => ` ${h.length} ${h.length === 1 ? 'corazón' : 'corazones'} `);
    const words = [];
    let real = false;
    for (const token of text.split(/\s+/)) {
      if (!token) continue;
      const letters = token.match(WORD);
      if (!letters) continue;
      if (!BESIDE_WORDS.test(token.replace(WORD, ''))) continue;
      if (/[\p{L}\p{N}]{2}/u.test(token)) real = true;
      words.push(token);
    }
    return real ? words.join(' ') : '';
  }

  let spoken = [];     // the rows as words, when it last spoke
  let spokenRaw = [];  // and as the screen had them

  // Called when the program starts to wait for the player.
  function speak() {
    const rows = V.screen.rows();
    const now = rows.map(readable);
    const changed = [];
    for (let r = 0; r < now.length; ++r) {
      const words = now[r] !== (spoken[r] || '');
      const picture = !now[r] && rows[r] !== (spokenRaw[r] || '');
      if (words || picture) changed.push(r);
    }
    const before = spoken;
    spoken = now;
    spokenRaw = rows;
    // Typing at a prompt: the player knows what was typed, and the reader
    // echoes keys itself.
    const cursor = V.screen.cursor();
    if (changed.length === 1 && changed[0] === cursor.y) {
      const was = before[cursor.y] || '';
      const is = now[cursor.y];
      if (was && (is.startsWith(was) || was.startsWith(is))) return;
    }
    const lines = [];
    let inDrawing = false;
    for (const r of changed) {
      if (now[r]) {
        lines.push(now[r]);
        inDrawing = false;
      } else if (rows[r] && !inDrawing) {
        lines.push('(dibujo)');
        inDrawing = true;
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

  V.reader = { speak, say, readable };
})();
