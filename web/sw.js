// The page's service worker: it keeps every file of one version of the page, the data set
// included, in a cache named after that version, and answers the page from it, so the game
// plays with no network. The build writes this version's hash into VERSION (and into the
// page's file names' ?v=, so no version ever asks for another's files).
//
// A new version (this file changed) installs beside the running one and waits: the game in
// progress keeps the files it started with. The next start of the page finds it waiting and
// hands over to it (js/offline.js asks it to take over before the game starts, then reloads).
// The player's saves live in IndexedDB, which no version of this file touches.
'use strict';

const VERSION = '@TESS_PAGE_VERSION@';
const CACHE = 'tessaveril-' + VERSION;
// The program's code and script packed where the page unpacks them (js/code.js), else as they are.
const PACKED = typeof DecompressionStream === 'function';
const CODE = PACKED ? 'tessaveril.wasm.gz' : 'tessaveril.wasm';
const PROGRAM = PACKED ? 'tessaveril.js.gz' : 'tessaveril.js';
// The page's modules (js/), which the build lists here.
const MODULES = '@TESS_PAGE_MODULES@'.split(' ');
const VERSIONED = ['style.css', 'journal.js', 'page.js', ...MODULES, PROGRAM, CODE, 'tessaveril.data', 'tessaveril.stream.data'];
const UNVERSIONED = ['./', 'index.html', 'manifest.webmanifest', 'icons/48.png', 'icons/192.png', 'icons/512.png'];

self.addEventListener('install', (event) => {
  // A file whose address carries the version is this version's wherever it comes from: the
  // cache, where the page put the code and the data set as it fetched them (no second
  // download), or the browser's HTTP cache. The others are fetched past that cache: an older
  // copy must not pass for this version's.
  const versioned = VERSIONED.map((name) => new Request(name + '?v=' + VERSION));
  event.waitUntil(caches.open(CACHE).then(async (cache) => {
    const missing = [];
    for (const request of versioned) if (!(await cache.match(request))) missing.push(request);
    await cache.addAll([...UNVERSIONED.map((name) => new Request(name, { cache: 'reload' })), ...missing]);
  }));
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
