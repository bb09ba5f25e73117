// What the page says when the program cannot run, and what to do: said by
// the page (page.js) and, when the page's own script could not be had, by
// the program's (page_missing.js), in the same words.
export const CANNOT_RUN = {
  disk:
    'Voltara no puede funcionar abierto desde el disco: el navegador no deja que la página cargue su programa. ' +
    'Sirva su carpeta con un servidor web (por ejemplo, dentro de ella: python3 -m http.server) ' +
    'y abra su dirección en el navegador (http://localhost:8000/).',
  download:
    'No se ha podido descargar el programa del juego. ' +
    'Compruebe la conexión a Internet y vuelva a cargar la página.',
  wasm:
    'Este navegador no puede ejecutar el juego: hace falta WebAssembly. ' +
    'Ábralo con un navegador actual (Chrome, Edge, Firefox o Safari).',
};

export const RETRY = 'Volver a intentarlo';

// Whether the page was opened from the disk, where no program can load.
export const fromDisk = () => window.location.protocol === 'file:';
