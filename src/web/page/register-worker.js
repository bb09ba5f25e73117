// The page's files kept by a service worker (servicio.js): a second visit
// plays offline, and the page can be installed. Only the built page names
// a manifest, and so one. It starts once the title shows, so that it never
// slows the first load.
import { fromDisk } from './messages.js';

if (document.querySelector('link[rel="manifest"]') && 'serviceWorker' in navigator && !fromDisk()) {
  document.addEventListener(
    'voltara-first-frame',
    () => {
      setTimeout(() => {
        navigator.serviceWorker.register('servicio.js').catch(() => {
          // Without it the page still plays online.
        });
      }, 1000);
    },
    { once: true },
  );
}
