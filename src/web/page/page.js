// The page around the game: starting the program, and what the page says
// when the game is over or cannot run.
import { isOpen as reading } from './guide.js';
import { closeInput } from './input.js';
import { program } from './loading.js';
import { CANNOT_RUN, RETRY, fromDisk } from './messages.js';
import { showNotice } from './notice.js';
import { stats } from './screen.js';
import { hideKeys } from './touch.js';

const notice = document.getElementById('notice');
const again = document.getElementById('again');

let ended = false;
let endedAt = 0;
let action = null;

// Shows the notice under the screen: the game's keys stop, and the
// notice keeps the focus. The last screen stays readable and copyable
// (the completion code).
function say(text, button) {
  ended = true;
  endedAt = performance.now();
  closeInput();
  hideKeys();
  if (button) action = button.run;
  showNotice(text, button ? button.label : null, !stats.frames);
}

// A reload starts a new campaign: the game keeps nothing between runs.
const newCampaign = { label: 'Jugar otra vez', run: () => window.location.reload() };
const retry = { label: RETRY, run: () => window.location.reload() };

let leaving = false;
function act() {
  if (!action || leaving) return;
  leaving = true;
  action();
}
again.addEventListener('click', act);
notice.tabIndex = -1;
// The guide, opened over the notice, keeps the focus and its keys (the
// arrows scroll it, Enter is no new game) until it closes.
const keepFocus = () => {
  if (!reading()) (again.hidden ? notice : again).focus();
};
// Enter or Space, wherever the focus went, starts again; Tab stays inside.
// The key that ended the farewell is still on its way when the notice
// shows: it starts nothing.
window.addEventListener('keydown', (e) => {
  if (!ended || e.timeStamp <= endedAt || reading()) return;
  if (e.key === 'Tab') {
    e.preventDefault();
    keepFocus();
  } else if ((e.key === 'Enter' || e.key === ' ') && !e.repeat) {
    e.preventDefault();
    act();
  }
});
document.addEventListener('focusin', (e) => {
  if (ended && !notice.contains(e.target)) keepFocus();
});
// A click on the screen or a blur leaves the focus nowhere, and so does
// the guide as it closes: back to the notice, once the browser has moved
// it.
document.addEventListener('focusout', (e) => {
  if (!ended || (e.relatedTarget && notice.contains(e.relatedTarget))) return;
  if (
    notice.contains(e.target) ||
    document.getElementById('guide').contains(e.target) ||
    e.target === document.getElementById('guide-open')
  ) {
    setTimeout(keepFocus, 0);
  }
});

function cannotRun(kind, detail) {
  if (ended) return;
  const text = detail ? `${CANNOT_RUN[kind]} (${detail})` : CANNOT_RUN[kind];
  say(text, kind === 'download' ? retry : null);
}

export function gameOver() {
  say('La partida ha terminado.', newCampaign);
}

export function gameFailed(what) {
  say(`El juego se ha detenido por un error: ${what}`, retry);
}

// The program, whose compilation loading.js set going.
async function instantiate(imports) {
  const module = await program;
  return { module, instance: await WebAssembly.instantiate(module, imports) };
}

function startProgram() {
  // The program's script: when it cannot be had, nothing else will say so.
  window.addEventListener(
    'error',
    (e) => {
      const el = e.target;
      if (el && el.tagName === 'SCRIPT') cannotRun(fromDisk() ? 'disk' : 'download');
    },
    true,
  );

  // The emscripten module reads its settings from this global.
  window.Module = {
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
    onAbort: (what) => gameFailed(String(what)),
    instantiateWasm(imports, receive) {
      instantiate(imports).then(
        (result) => receive(result.instance, result.module),
        (e) => {
          const fetching = e instanceof TypeError || /^HTTP /.test(e.message);
          if (fromDisk()) cannotRun('disk');
          else if (fetching) cannotRun('download', e.message);
          else gameFailed(String(e.message || e));
        },
      );
      return {};
    },
  };
}

if (program) startProgram();
else cannotRun('wasm');
