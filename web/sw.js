// The page's service worker: it keeps every file of one version of the page, the data set
// included, in a cache named after that version, and answers the page from it, so the game
// plays with no network. The build writes this version's hash into VERSION (and into the
// page's file names' ?v=, so no version ever asks for another's files).
//
// A new version (this file changed) installs beside the running one and waits: the game in
// progress keeps the files it started with. The next start of the page finds it waiting and
// hands over to it (page.js asks it to take over before the game starts, then reloads).
// The player's saves live in IndexedDB, which no version of this file touches.
'use strict';

const VERSION = '@TESS_PAGE_VERSION@';
const CACHE = 'tessaveril-' + VERSION;
// The program's code packed where the page unpacks it (page.js, fetchCode), else as it is.
const CODE = typeof DecompressionStream === 'function' ? 'tessaveril.wasm.gz' : 'tessaveril.wasm';
const VERSIONED = ['style.css', 'journal.js', 'page.js', 'tessaveril.js', CODE, 'tessaveril.data'];
const UNVERSIONED = ['./', 'index.html', 'manifest.webmanifest', 'icons/192.png', 'icons/512.png'];

self.addEventListener('install', (event) => {
  // A file whose address carries the version is this version's wherever it comes from, the
  // browser's HTTP cache included (the page has just downloaded it: no second download). The
  // others are fetched past that cache: an older copy must not pass for this version's.
  const requests = [...UNVERSIONED.map((name) => new Request(name, { cache: 'reload' })),
    ...VERSIONED.map((name) => new Request(name + '?v=' + VERSION))];
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(requests)));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((n) => n.startsWith('tessaveril-') && n !== CACHE).map((n) => caches.delete(n)))));
});

self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  // The page itself whatever its query (?replay=..., ?record); anything else by its exact name.
  const navigation = request.mode === 'navigate';
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(navigation ? 'index.html' : request))
    .then((kept) => kept || fetch(request)));
});
