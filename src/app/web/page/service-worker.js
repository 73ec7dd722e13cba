// Keeps the game's files so that it starts and plays without a network. The
// build writes its version below: a new version is a new service worker, whose
// cache replaces the old one once it is installed. The servers' own paths
// (payments, the game server) always go to the network.
'use strict';
const VERSION = '@PIPFOLD_WEB_VERSION@';
const CACHE = 'pipfold-' + VERSION;
const NEEDED = ['./', 'index.html', 'pipfold-page.js', 'pipfold.js', 'pipfold.wasm', 'pipfold.data'];
// A build without the desktop's icon maker has no icons: the game starts without them.
const WANTED = ['manifest.webmanifest', 'icon-192.png', 'icon-512.png'];
const FILES = NEEDED.concat(WANTED);

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(NEEDED)
      .then(() => Promise.all(WANTED.map((f) => cache.add(f).catch(() => undefined)))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('pipfold-') && n !== CACHE)
      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  const own = url.origin === self.location.origin;
  const file = own && event.request.method === 'GET' &&
    FILES.some((f) => new URL(f, self.location).pathname === url.pathname);
  if (!file) return;  // the network, as without a service worker
  // The game's files from the cache (a page's query, such as a seed, aside).
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(event.request, {ignoreSearch: true}))
    .then((hit) => hit || fetch(event.request)));
});
