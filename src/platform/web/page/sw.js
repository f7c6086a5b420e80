// sw.js - the page's files kept on the device, so the game starts and plays
// with no network after one visit.
//
// One cache per build, named by the build's version (a hash of every file
// here). A new build's worker fetches the whole new set before it may take
// over, and takes over only once no page of the old build is open, so a
// page never mixes files of two builds; the old set is then deleted.
'use strict';
const BUILD = '@TRYLINE_BUILD@';
const CACHE = 'tryline-' + BUILD;
const FILES = [@TRYLINE_FILES@];

self.addEventListener('install', (event) => {
  // Past the browser's own cache: an older copy there would mix two builds.
  event.waitUntil(caches.open(CACHE).then((cache) =>
    cache.addAll(FILES.map((f) => new Request(f, { cache: 'reload' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((keys) => Promise.all(
    keys.filter((k) => k.startsWith('tryline-') && k !== CACHE).map((k) => caches.delete(k)))));
});

self.addEventListener('fetch', (event) => {
  const req = event.request;
  if (req.method !== 'GET' || new URL(req.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then(async (cache) => {
    // The address's query (?scene=..., ?seed=...) names the same page.
    const kept = await cache.match(req, { ignoreSearch: true });
    return kept || fetch(req);
  }));
});
