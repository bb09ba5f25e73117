// The cursor: a bar under its cell, in the foreground colour, blinking by
// a timer (a CSS animation would restyle the page on every frame).

// The cursor's blink, on and off, as the console's.
const BLINK_MS = 530;

const mark = document.getElementById('cursor');
let placed = '';
let blink = null;

// Shows `cursor` ({ x, y, visible }) of cells `cw` x `ch` device pixels,
// `css` CSS pixels each, in `colour`.
export function placeCursor(cursor, { cw, ch, css }, colour) {
  const visible = cursor.visible && !document.hidden;
  if (mark.hidden === visible) mark.hidden = !visible;
  if (!visible) {
    stopBlink();
    return;
  }
  const thick = Math.max(1, Math.round(ch / 8));
  const where = `${cursor.x * cw * css}|${(cursor.y * ch + ch - thick) * css}|${cw * css}|${thick * css}|${colour}`;
  if (where === placed && blink) return;
  if (where !== placed) {
    const [left, top, width, height] = where.split('|');
    mark.style.left = `${left}px`;
    mark.style.top = `${top}px`;
    mark.style.width = `${width}px`;
    mark.style.height = `${height}px`;
    mark.style.background = colour;
    placed = where;
  }
  // A cursor that moved shows at once, and blinks from there.
  stopBlink();
  blink = setInterval(() => mark.classList.toggle('off'), BLINK_MS);
}

// The next placing sets the bar anew, as after a new layout.
export function forgetCursor() {
  placed = '';
}

function stopBlink() {
  if (blink !== null) clearInterval(blink);
  blink = null;
  mark.classList.remove('off');
}
