// The touch buttons: the game's keys on a touch screen, under the screen
// or beside it (voltara.css), queued as the keyboard's are (input.js).
import { dropRepeats, inputOpen, push, queued } from './input.js';
import { relayout } from './screen.js';

// The arrows repeat while held, as a held key does, but no faster than the
// game takes them: the program takes every queued name at once and the
// game one code a tick (an arrow is two), so a repeat that ran ahead would
// queue moves that go on after the finger lifts. A repeat waits until the
// last of its key has been taken, and the one still queued goes when the
// finger lifts.
const REPEAT_DELAY = 350;
const REPEAT_EVERY = 70;
const keys = document.getElementById('keys');
for (const button of keys.querySelectorAll('[data-key]')) {
  const name = button.dataset.key;
  let timer = null;
  let pressed = false;
  const stop = () => {
    clearTimeout(timer);
    clearInterval(timer);
    timer = null;
    dropRepeats(name);
  };
  const repeat = () => {
    if (!queued(name)) push(name, true);
  };
  button.addEventListener('pointerdown', (e) => {
    e.preventDefault();
    pressed = true;
    push(name);
    if (button.dataset.repeat !== undefined) {
      stop();
      timer = setTimeout(() => {
        timer = setInterval(repeat, REPEAT_EVERY);
      }, REPEAT_DELAY);
    }
  });
  for (const end of ['pointerup', 'pointercancel', 'pointerleave']) button.addEventListener(end, stop);
  // A click that no pointer started (a screen reader's) presses too.
  button.addEventListener('click', () => {
    if (!pressed) push(name);
    pressed = false;
  });
  button.addEventListener('contextmenu', (e) => e.preventDefault());
}

// The buttons show on touch screens, and from the first touch on, while
// keys reach the game. Where the pointer is coarse the style sheet has
// shown them from the first paint; elsewhere it hides them until they are
// shown here.
const coarse = window.matchMedia('(any-pointer: coarse)');
const game = document.getElementById('game');
function showKeys(show) {
  show = show && inputOpen();
  if (keys.hidden === !show && game.classList.contains('touch') === show) return;
  keys.hidden = !show;
  game.classList.toggle('touch', show);
  relayout();
}
showKeys(coarse.matches || navigator.maxTouchPoints > 0);
coarse.addEventListener('change', () => showKeys(coarse.matches || navigator.maxTouchPoints > 0));
window.addEventListener('touchstart', () => showKeys(true), { passive: true });

// The game is over: the buttons go.
export const hideKeys = () => showKeys(false);
