// The page around the game: loading the program, and what the page says
// when the game is over or cannot go on.
(function () {
  'use strict';
  const V = (window.Voltara = window.Voltara || {});

  const notice = document.getElementById('aviso');
  const noticeText = document.getElementById('aviso-texto');
  const again = document.getElementById('otra');

  function say(text) {
    V.input.close();
    noticeText.textContent = text;
    notice.hidden = false;
    again.focus();
  }

  // A reload starts a new campaign: the game keeps nothing between runs.
  again.addEventListener('click', () => window.location.reload());

  V.page = {
    gameOver() {
      say('La partida ha terminado.');
    },
    gameFailed(what) {
      say(`El juego se ha detenido por un error: ${what}`);
    },
  };

  if (typeof WebAssembly !== 'object') {
    say('Este navegador no puede ejecutar el juego: hace falta WebAssembly.');
    return;
  }

  // The emscripten module reads its settings from this global.
  window.Module = {
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
    onAbort: (what) => V.page.gameFailed(String(what)),
  };
})();
