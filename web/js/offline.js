// Installed and offline: the service worker (sw.js) keeps this version's files.
import { dataComplete } from './files.js';
import { params } from './session.js';
import { VERSION, versioned } from './version.js';

const OFFLINE = 'serviceWorker' in navigator && 'caches' in window && !params.has('replay');

// A file of this version fetched by a page the worker does not serve yet, kept where this
// version's worker will look for it (its cache, by the file's versioned address), so that it is
// not downloaded twice.
const keeping = [];
export function keepFile(name, bytes) {
  if (!OFFLINE || navigator.serviceWorker.controller || !VERSION) return;
  keeping.push(caches.open('tessaveril-' + VERSION)
    .then((cache) => cache.put(versioned(name), new Response(bytes)))
    .catch(() => {}));
}

// Once the game shows its first picture and the whole data set has come: the worker fetches
// and keeps the page's files (those the page has fetched already it finds kept: keepFile).
let shown;
const pictureShown = new Promise((resolve) => { shown = resolve; });
export function keepForOffline() {
  shown();
}
if (OFFLINE) {
  Promise.all([dataComplete, pictureShown])
    .then(() => Promise.all(keeping))
    .then(() => navigator.serviceWorker.register('sw.js'))
    .catch((e) => console.warn('tessaveril: no offline play:', e.message));
}

// At the page's start, before any game: a new version waiting (installed while an older page
// played) takes over, and the page starts again from it. Resolves to true when it does.
export async function newVersionTakesOver() {
  if (!('serviceWorker' in navigator)) return false;
  const registration = await navigator.serviceWorker.getRegistration().catch(() => null);
  if (!registration || !registration.waiting || !navigator.serviceWorker.controller) return false;
  navigator.serviceWorker.addEventListener('controllerchange', () => location.reload());
  registration.waiting.postMessage('take-over');
  return true;
}
