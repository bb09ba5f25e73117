// The page's service worker: it keeps this version's files, so that a
// second visit plays without a connection and the page can be installed.
// The build writes the list of files and the version (src/web/build-page.mjs);
// every file but the page and this worker carries a hash of its content in
// its name, so a kept file never goes stale, and a new build is a new list.
'use strict';

const VERSION = 'voltara-/* VERSION */';
const FILES = [
  './',
  /* FILES */
];

self.addEventListener('install', (event) => {
  // Asked of the host afresh: a copy a cache in between kept from an older
  // version must not end up in this one's.
  const requests = FILES.map((url) => new Request(url, { cache: 'no-cache' }));
  event.waitUntil(
    caches
      .open(VERSION)
      .then((cache) => cache.addAll(requests))
      .then(() => self.skipWaiting()),
  );
});

// Older versions' files go once this one is in charge.
self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) =>
        Promise.all(names.filter((n) => n.startsWith('voltara-') && n !== VERSION).map((n) => caches.delete(n))),
      )
      .then(() => self.clients.claim()),
  );
});

// The page itself from the network when it answers, so a new version is
// seen at once; from the kept copy when it does not, or when it has not
// answered within PATIENCE (a captive portal, a dead mobile link or a hung
// host may hold a request open for minutes). The hashed files never change:
// the kept copy first.
const PATIENCE = 3000;

function keptPage(request) {
  return caches.match(request).then((kept) => kept || caches.match('./'));
}

function pageFromNetwork(request) {
  const network = fetch(request);
  return new Promise((resolve, reject) => {
    // The kept copy, or the network's answer however late when there is
    // none (a first visit on a slow link).
    const fallBack = () => keptPage(request).then((kept) => (kept ? resolve(kept) : network.then(resolve, reject)));
    const timer = setTimeout(fallBack, PATIENCE);
    network.then(
      (response) => {
        clearTimeout(timer);
        resolve(response);
      },
      () => {
        clearTimeout(timer);
        fallBack();
      },
    );
  });
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    event.respondWith(pageFromNetwork(request));
    return;
  }
  event.respondWith(caches.match(request).then((kept) => kept || fetch(request)));
});
