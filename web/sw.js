// The page offline: every file of this build kept in a cache named after them, served from there
// first. A new build is a new worker (this file differs), which takes over with a cache of its own
// and removes the caches of earlier builds. Nothing but the page's own files is ever fetched.
'use strict';
const cacheName = 'korvela-@KORVELA_PAGE_VERSION@';
const files = [
@KORVELA_PAGE_FILES@];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(files)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((n) => n.startsWith('korvela-') && n !== cacheName).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(cacheName).then((cache) =>
    cache.match(request, { ignoreSearch: true }).then((kept) => kept || fetch(request))));
});
