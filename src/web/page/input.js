// The player's keys: the keyboard, the mouse wheel over the screen and the
// touch buttons, queued as key names for the program (web_keys.cpp), which
// turns them into the game's codes as the terminal does.
//
// Every key the game takes is kept from the browser, so that arrows, space,
// backspace and the page keys never scroll or navigate the page; keys held
// with Ctrl, Alt or Meta stay the browser's (copy, find, reload).
(function () {
  'use strict';
  const V = (window.Voltara = window.Voltara || {});

  // Key names, each with whether a held button's repeat queued it.
  const queue = [];
  let wakeUp = null;
  let named = new Set();
  let open = true;
  let atWait = false;  // the program's last step was to wait for the player
  let started = false;

  // Once the player has pressed a key, leaving the page loses a campaign:
  // the browser asks first.
  function holdOnLeaving(e) {
    e.preventDefault();
    e.returnValue = '';
  }

  function push(name, held = false) {
    if (!open) return;
    if (!started) {
      started = true;
      window.addEventListener('beforeunload', holdOnLeaving);
    }
    queue.push({ name, held });
    if (wakeUp) {
      const wake = wakeUp;
      wakeUp = null;
      wake();
    }
  }

  // One character: what a printable key's name is.
  function isCharacter(key) {
    const chars = Array.from(key);
    return chars.length === 1 && key.codePointAt(0) >= 32 && key !== '\u007f';
  }

  window.addEventListener('keydown', (e) => {
    if (!open || e.isComposing) return;
    const altGraph = e.getModifierState && e.getModifierState('AltGraph');
    if ((e.ctrlKey || e.metaKey || e.altKey) && !altGraph) return;
    if (!isCharacter(e.key) && !named.has(e.key)) return;
    e.preventDefault();
    push(e.key);
  });

  // The wheel over the screen: one Up or Down per notch, as the arrows,
  // for scrolling back over the long screens.
  const NOTCH = [100, 3, 1];  // pixels, lines, pages per notch
  let wheel = 0;
  document.getElementById('pantalla').addEventListener('wheel', (e) => {
    if (!open) return;
    e.preventDefault();
    const step = e.deltaY / (NOTCH[e.deltaMode] || 100);
    if (Math.sign(step) !== Math.sign(wheel)) wheel = 0;
    wheel += step;
    while (wheel <= -1) {
      push('ArrowUp');
      wheel += 1;
    }
    while (wheel >= 1) {
      push('ArrowDown');
      wheel -= 1;
    }
  }, { passive: false });

  // A vertical swipe over the screen while the game waits for the player
  // scrolls back and forth as the wheel does: a finger moving down brings
  // the rows above into view, one Up per row it travels.
  const screenBox = document.getElementById('pantalla');
  let swipe = null;
  screenBox.addEventListener('pointerdown', (e) => {
    if (e.pointerType === 'mouse') return;
    swipe = { id: e.pointerId, y: e.clientY };
  });
  screenBox.addEventListener('pointermove', (e) => {
    if (!swipe || e.pointerId !== swipe.id) return;
    const g = V.screen.geometry();
    const row = g.ch * g.css;
    if (!open || !atWait || !(row > 0)) {
      swipe.y = e.clientY;
      return;
    }
    e.preventDefault();
    while (e.clientY - swipe.y >= row) {
      push('ArrowUp');
      swipe.y += row;
    }
    while (swipe.y - e.clientY >= row) {
      push('ArrowDown');
      swipe.y -= row;
    }
  });
  for (const end of ['pointerup', 'pointercancel']) {
    screenBox.addEventListener(end, (e) => {
      if (swipe && e.pointerId === swipe.id) swipe = null;
    });
  }

  // Touch buttons. The arrows repeat while held, as a held key does, but
  // no faster than the game takes them: the program takes every queued
  // name at once and the game one code a tick (an arrow is two), so a
  // repeat that ran ahead would queue moves that go on after the finger
  // lifts. A repeat waits until the last of its key has been taken, and
  // the one still queued goes when the finger lifts.
  const REPEAT_DELAY = 350;
  const REPEAT_EVERY = 70;
  const keys = document.getElementById('botones');
  for (const button of keys.querySelectorAll('[data-tecla]')) {
    const name = button.dataset.tecla;
    let timer = null;
    let pressed = false;
    const stop = () => {
      clearTimeout(timer);
      clearInterval(timer);
      timer = null;
      for (let i = queue.length - 1; i >= 0; --i) {
        if (queue[i].held && queue[i].name === name) queue.splice(i, 1);
      }
    };
    const repeat = () => {
      if (!queue.some((k) => k.name === name)) push(name, true);
    };
    button.addEventListener('pointerdown', (e) => {
      e.preventDefault();
      pressed = true;
      push(name);
      if (button.dataset.repite !== undefined) {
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

  // The buttons show on touch screens, and from the first touch on.
  const coarse = window.matchMedia('(any-pointer: coarse)');
  const game = document.getElementById('juego');
  function showKeys(show) {
    show = show && open;
    if (keys.hidden === !show) return;
    keys.hidden = !show;
    game.classList.toggle('tactil', show);
    V.screen.relayout();
  }
  showKeys(coarse.matches || navigator.maxTouchPoints > 0);
  coarse.addEventListener('change', () => showKeys(coarse.matches || navigator.maxTouchPoints > 0));
  window.addEventListener('touchstart', () => showKeys(true), { passive: true });

  V.input = {
    setNamedKeys(list) {
      named = new Set(list);
    },
    // The oldest queued key name, or null.
    take() {
      return queue.length ? queue.shift().name : null;
    },
    // Resolves once a key is queued. The program waits for the player:
    // what is new on the screen is spoken.
    waitForKey() {
      if (queue.length) return Promise.resolve();
      atWait = true;
      V.reader.speak();
      return new Promise((resolve) => {
        wakeUp = resolve;
      });
    },
    // Whether the program waits for a key now.
    waiting() {
      return wakeUp !== null;
    },
    // The program waits for time to pass: a flight, a message's fixed time.
    busy() {
      atWait = false;
    },
    // The game is over: keys are the browser's again, the touch keys go,
    // and leaving loses nothing.
    close() {
      open = false;
      queue.length = 0;
      window.removeEventListener('beforeunload', holdOnLeaving);
      showKeys(false);
    },
    push,
  };
})();
