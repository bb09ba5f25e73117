// Put at the head of the program's own script (--pre-js, bundled by
// build-page.mjs). The program is started by the page's script (page.js
// sets Module, bridge.js the entry points the program calls); when the file
// that holds them could not be had, nothing else would ever take the
// loading sign away, so this says what the page says of a program that
// could not be downloaded, offers the same retry, and keeps the program
// from starting with no page around it.
import { CANNOT_RUN, RETRY, fromDisk } from './messages.js';
import { showNotice } from './notice.js';

if (!window.Voltara) {
  // Stops the program before it asks for anything: its download never
  // completes, so it never runs.
  Module['instantiateWasm'] = () => ({});
  const show = () => {
    if (!document.getElementById('notice')) return;
    document.getElementById('again').addEventListener('click', () => window.location.reload(), { once: true });
    showNotice(fromDisk() ? CANNOT_RUN.disk : CANNOT_RUN.download, RETRY, true);
  };
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', show, { once: true });
  else show();
}
