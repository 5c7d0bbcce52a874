// The service worker: keeps every file of the site in a cache of this
// version, so the game starts with no network once it has been opened, and
// answers from that cache first. A new build has a new version (its files'
// hash), which replaces the old cache when it takes over.
'use strict';
const version = '@VERSION@';
const files = @FILES@;
const cacheName = 'chainhold-' + version;

// Where the browser can route requests itself, each file of the site (and
// the page without a query) is answered straight from this version's cache:
// neither this worker's start nor its fetch handler stands between the page
// and its program and first data. What no route takes (the page with a
// query, a browser without routes) comes to the handler below.
function Routes() {
  const scope = new URL(self.registration.scope);
  // Literal paths: what URL patterns read as syntax is escaped.
  const path = file => new URL(file, scope).pathname.replace(/[:*(){}?+\\]/g, '\\$&');
  const source = {cacheName: cacheName};
  return files.map(file => ({
    condition: file === './' ? {urlPattern: {pathname: path(file), search: ''}, requestMethod: 'get'}
                             : {urlPattern: {pathname: path(file)}, requestMethod: 'get'},
    source: source,
  }));
}

self.addEventListener('install', event => {
  const routed = event.addRoutes ? event.addRoutes(Routes()).catch(e => console.warn('chainhold: no routes: ' + e))
                                 : Promise.resolve();
  event.waitUntil(Promise.all([caches.open(cacheName).then(cache => cache.addAll(files)), routed])
    .then(() => self.skipWaiting()));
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
