// The reader's text rules (reader.js): a row of the screen as the words a
// screen reader should say. Nothing here touches the page.

// Characters that may stand beside a word's letters and still read as
// part of it: sentence punctuation, quotes, signs of money and numbers.
const BESIDE_WORDS = /^[.,:;!?¡¿'"()$%+\-/]*$/;
const LETTER = /[\p{L}\p{N}]/u;
const LETTERS = /[\p{L}\p{N}]/gu;

// A row as words: hearts become their count, tokens that are not words
// are dropped, and a row left with no word of two letters or digits is a
// drawing ('').
export function readable(row) {
  const text = row
    .replace(/♥+/g, (h) => ` ${h.length} ${h.length === 1 ? 'corazón' : 'corazones'} `)
    // A heading spelt out in spaced capitals ("M E N U") is one word.
    .replace(/(?<![\p{L}\p{N}])\p{Lu}(?: \p{Lu}){2,}(?![\p{L}\p{N}])/gu, (w) => w.replace(/ /g, ''));
  const words = [];
  let real = false;
  for (const token of text.split(/\s+/)) {
    if (!token) continue;
    if (/^[$%]+$/.test(token)) {
      words.push(token);
      continue;
    }
    if (!LETTER.test(token)) continue;
    if (!BESIDE_WORDS.test(token.replace(LETTERS, ''))) continue;
    if (/[\p{L}\p{N}]{2}/u.test(token)) real = true;
    words.push(token);
  }
  return real ? words.join(' ') : '';
}
