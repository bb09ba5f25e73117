// Put at the head of the program's own script (--pre-js). The program is
// started by the page's scripts (page.js sets Module); when the file that
// holds them could not be had, nothing else would ever take the loading
// sign away, so this says what page.js says of a program that could not
// be downloaded, offers the same retry, and keeps the program from
// starting with no page around it.
if (!(window.Voltara && window.Voltara.page)) {
  (function () {
    'use strict';
    // Stops the program before it asks for anything: its download never
    // completes, so it never runs.
    Module['instantiateWasm'] = () => ({});
    const show = () => {
      const notice = document.getElementById('aviso');
      const text = document.getElementById('aviso-texto');
      const again = document.getElementById('otra');
      if (!notice || !text || !again) return;
      const loading = document.getElementById('cargando');
      if (loading) loading.hidden = true;
      text.textContent = window.location.protocol === 'file:'
        ? 'Voltara no puede funcionar abierto desde el disco: el navegador no deja que la página cargue su programa. ' +
          'Sirva su carpeta con un servidor web (por ejemplo, dentro de ella: python3 -m http.server) ' +
          'y abra su dirección en el navegador (http://localhost:8000/).'
        : 'No se ha podido descargar el programa del juego. ' +
          'Compruebe la conexión a Internet y vuelva a cargar la página.';
      again.textContent = 'Volver a intentarlo';
      again.hidden = false;
      again.addEventListener('click', () => window.location.reload(), { once: true });
      notice.hidden = false;
      document.getElementById('juego').classList.add('sin-pantalla');
      again.focus();
    };
    if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', show, { once: true });
    else show();
  })();
}
