// The player's keys: the keyboard, the mouse wheel and a swipe over the
// screen, and the touch buttons (touch.js), queued as key names for the
// program (web_keys.cpp), which turns them into the game's codes as the
// terminal does.
//
// Every key the game takes is kept from the browser, so that arrows, space,
// backspace and the page keys never scroll or navigate the page; keys held
// with Ctrl, Alt or Meta stay the browser's (copy, find, reload).
import { isGameKey, swipeKeys, wheelKeys } from './keys.js';
import { holdPage, releasePage } from './leaving.js';
import { speak } from './reader.js';
import { geometry } from './screen.js';

// Key names, each with whether a held button's repeat queued it.
const queue = [];
let wakeUp = null;
let named = new Set();
let open = true;
let atWait = false; // the program's last step was to wait for the player

export function push(name, held = false) {
  if (!open) return;
  holdPage();
  queue.push({ name, held });
  if (wakeUp) {
    const wake = wakeUp;
    wakeUp = null;
    wake();
  }
}

// Whether a key of this name still waits for the program.
export const queued = (name) => queue.some((k) => k.name === name);

// What a held button's repeat queued of this name, and the program has not
// taken, goes.
export function dropRepeats(name) {
  for (let i = queue.length - 1; i >= 0; --i) {
    if (queue[i].held && queue[i].name === name) queue.splice(i, 1);
  }
}

// Whether keys still reach the game.
export const inputOpen = () => open;

window.addEventListener('keydown', (e) => {
  if (!open || !isGameKey(e, named)) return;
  e.preventDefault();
  push(e.key);
});

// The wheel over the screen: one Up or Down per notch, as the arrows,
// for scrolling back over the long screens.
const screenBox = document.getElementById('screen');
let wheel = 0;
screenBox.addEventListener(
  'wheel',
  (e) => {
    if (!open) return;
    e.preventDefault();
    const turned = wheelKeys(wheel, e.deltaY, e.deltaMode);
    wheel = turned.carry;
    for (const key of turned.keys) push(key);
  },
  { passive: false },
);

// A vertical swipe over the screen while the game waits for the player
// scrolls back and forth as the wheel does: a finger moving down brings
// the rows above into view, one Up per row it travels.
let swipe = null;
screenBox.addEventListener('pointerdown', (e) => {
  if (e.pointerType === 'mouse') return;
  swipe = { id: e.pointerId, y: e.clientY };
});
screenBox.addEventListener('pointermove', (e) => {
  if (!swipe || e.pointerId !== swipe.id) return;
  const g = geometry();
  const row = g.ch * g.css;
  if (!open || !atWait || !(row > 0)) {
    swipe.y = e.clientY;
    return;
  }
  e.preventDefault();
  const moved = swipeKeys(swipe.y, e.clientY, row);
  swipe.y = moved.from;
  for (const key of moved.keys) push(key);
});
for (const end of ['pointerup', 'pointercancel']) {
  screenBox.addEventListener(end, (e) => {
    if (swipe && e.pointerId === swipe.id) swipe = null;
  });
}

// The keys the program names (its key names beside the characters).
export function setNamedKeys(list) {
  named = new Set(list);
}

// The oldest queued key name, or null.
export function take() {
  return queue.length ? queue.shift().name : null;
}

// Resolves once a key is queued. The program waits for the player: what
// is new on the screen is spoken.
export function waitForKey() {
  if (queue.length) return Promise.resolve();
  atWait = true;
  speak();
  return new Promise((resolve) => {
    wakeUp = resolve;
  });
}

// Whether the program waits for a key now.
export const waiting = () => wakeUp !== null;

// The program waits for time to pass: a flight, a message's fixed time.
export function busy() {
  atWait = false;
}

// The game is over: keys are the browser's again, and leaving loses
// nothing.
export function closeInput() {
  open = false;
  queue.length = 0;
  releasePage();
}
