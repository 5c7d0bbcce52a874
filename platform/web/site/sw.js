// The service worker: keeps every file of the site in a cache of this
// version, so the game starts with no network once it has been opened, and
// answers from that cache first. A new build has a new version (its files'
// hash), which replaces the old cache when it takes over.
'use strict';
const version = '@VERSION@';
const files = @FILES@;
const cacheName = 'chainhold-' + version;

self.addEventListener('install', event => {
  event.waitUntil(caches.open(cacheName).then(cache => cache.addAll(files)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', event => {
  event.waitUntil(caches.keys()
    .then(names => Promise.all(names.filter(n => n.startsWith('chainhold-') && n !== cacheName)
      .map(n => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', event => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page with any query (?seed=...) is the one page.
  const navigate = request.mode === 'navigate';
  event.respondWith(caches.open(cacheName).then(cache =>
    cache.match(navigate ? './' : request, {ignoreSearch: navigate})
      .then(hit => hit || fetch(request))));
});
