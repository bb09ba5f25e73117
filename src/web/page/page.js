// The page around the game: loading the program, what the page says when
// the game is over or cannot run, and keeping the page for offline play.
(function () {
  'use strict';
  const V = (window.Voltara = window.Voltara || {});

  const notice = document.getElementById('aviso');
  const noticeText = document.getElementById('aviso-texto');
  const again = document.getElementById('otra');
  const loading = document.getElementById('cargando');

  // What the page says when the program cannot run, and what to do.
  const CANNOT_RUN = {
    disk: 'Voltara no puede funcionar abierto desde el disco: el navegador no deja que la página cargue su programa. ' +
      'Sirva su carpeta con un servidor web (por ejemplo, dentro de ella: python3 -m http.server) ' +
      'y abra su dirección en el navegador (http://localhost:8000/).',
    download: 'No se ha podido descargar el programa del juego. ' +
      'Compruebe la conexión a Internet y vuelva a cargar la página.',
    wasm: 'Este navegador no puede ejecutar el juego: hace falta WebAssembly. ' +
      'Ábralo con un navegador actual (Chrome, Edge, Firefox o Safari).',
  };

  let ended = false;
  let endedAt = 0;
  let action = null;

  // Shows the notice under the screen: the game's keys stop, and the
  // notice keeps the focus. The last screen stays readable and copyable
  // (the completion code).
  function say(text, button) {
    ended = true;
    endedAt = performance.now();
    V.input.close();
    loading.hidden = true;
    noticeText.textContent = text;
    again.hidden = !button;
    if (button) {
      again.textContent = button.label;
      action = button.run;
    }
    notice.hidden = false;
    // With no screen to stand under, the notice takes the middle.
    if (!V.screen.stats.frames) document.getElementById('juego').classList.add('sin-pantalla');
    if (button) again.focus();
    else notice.focus();
  }

  // A reload starts a new campaign: the game keeps nothing between runs.
  const newCampaign = { label: 'Jugar otra vez', run: () => window.location.reload() };
  const retry = { label: 'Volver a intentarlo', run: () => window.location.reload() };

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
  const reading = () => Boolean(V.guide && V.guide.isOpen());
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
    if (notice.contains(e.target) || document.getElementById('guia').contains(e.target) ||
        e.target === document.getElementById('guia-abrir')) {
      setTimeout(keepFocus, 0);
    }
  });

  function cannotRun(kind, detail) {
    if (ended) return;
    const text = detail ? `${CANNOT_RUN[kind]} (${detail})` : CANNOT_RUN[kind];
    say(text, kind === 'download' ? retry : null);
  }

  V.page = {
    gameOver() {
      say('La partida ha terminado.', newCampaign);
    },
    gameFailed(what) {
      say(`El juego se ha detenido por un error: ${what}`, retry);
    },
    cannotRun,
  };

  if (typeof WebAssembly !== 'object') {
    cannotRun('wasm');
    return;
  }
  const fromDisk = window.location.protocol === 'file:';

  // The program's script: when it cannot be had, nothing else will say so.
  window.addEventListener('error', (e) => {
    const el = e.target;
    if (el && el.tagName === 'SCRIPT') cannotRun(fromDisk ? 'disk' : 'download');
  }, true);

  // The program, whose compilation loading.js set going.
  async function instantiate(imports) {
    const module = await V.program;
    return { module, instance: await WebAssembly.instantiate(module, imports) };
  }

  // The emscripten module reads its settings from this global.
  window.Module = {
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
    onAbort: (what) => V.page.gameFailed(String(what)),
    instantiateWasm(imports, receive) {
      instantiate(imports).then(
        (result) => receive(result.instance, result.module),
        (e) => {
          const fetching = e instanceof TypeError || /^HTTP /.test(e.message);
          if (fromDisk) cannotRun('disk');
          else if (fetching) cannotRun('download', e.message);
          else V.page.gameFailed(String(e.message || e));
        },
      );
      return {};
    },
  };

  // The page's files kept by a service worker: a second visit plays
  // offline, and the page can be installed. Only the built page names one.
  // It starts once the title shows, so that it never slows the first load.
  const worker = document.querySelector('link[rel="manifest"]');
  if (worker && 'serviceWorker' in navigator && !fromDisk) {
    document.addEventListener('voltara-pantalla', () => {
      setTimeout(() => {
        navigator.serviceWorker.register('servicio.js').catch(() => {
          // Without it the page still plays online.
        });
      }, 1000);
    }, { once: true });
  }
})();
