// The player's files in the browser's storage (IndexedDB), mounted at /player before the game
// starts and written back after each save; where the browser keeps nothing, in memory only,
// and the page says so.
import { showNote } from './notes.js';
import { tessaveril } from './tessaveril.js';

export const PLAYER = '/player';
export const SAVES = PLAYER + '/savedata';

const STORAGE_NOTE = 'This browser does not keep this page\u2019s files (its storage is full or not allowed): ' +
  'you can play, but saves last only until the page is closed. Export them to keep them.';
const PASSING_NOTE_MS = 8000;
let storing = Promise.resolve();

function storageAnswered(ok) {
  tessaveril.storage = ok ? 'lasting' : 'session';
  showNote(ok ? '' : STORAGE_NOTE);
}

// A note for a while, then the storage's own note again where it has one.
export function showPassingNote(text) {
  showNote(text);
  setTimeout(() => {
    if (document.getElementById('note').textContent === text) showNote(tessaveril.storage === 'session' ? STORAGE_NOTE : '');
  }, PASSING_NOTE_MS);
}

// Writes the player's folder to the browser's storage, after any write still under way;
// resolves once it is there or has failed (the page then says so).
export function store() {
  storing = storing.then(() => new Promise((resolve) => {
    FS.syncfs(false, (err) => {
      if (err) console.warn('tessaveril: the browser did not store the saves:', err);
      storageAnswered(!err);
      resolve();
    });
  }));
  return storing;
}

function keepInMemory() {
  FS.mount(MEMFS, {}, PLAYER);
  storageAnswered(false);
}

// Before the game starts: the player's folder, read back from the browser's storage. A run
// being watched plays on its own files: the player's storage is not even read.
export function mountPlayerFolder(watching) {
  FS.mkdir(PLAYER);
  if (watching) {
    FS.mount(MEMFS, {}, PLAYER);
    tessaveril.storage = 'none';
    return;
  }
  let idb = null;
  try {
    idb = window.indexedDB;
  } catch (e) {
    idb = null;
  }
  if (!idb) {
    keepInMemory();
    return;
  }
  FS.mount(IDBFS, {}, PLAYER);
  addRunDependency('player-files');
  FS.syncfs(true, (err) => {
    if (err) {
      console.warn('tessaveril: the browser\u2019s storage cannot be read:', err);
      FS.unmount(PLAYER);
      keepInMemory();
    } else {
      storageAnswered(true);
      askLastingStorage();
    }
    removeRunDependency('player-files');
  });
}

export function exists(path) {
  try {
    FS.stat(path);
    return true;
  } catch (e) {
    return false;
  }
}

// An installed page (on the home screen, its own window) asks again for lasting storage:
// browsers grant it to installed apps more readily.
const INSTALLED = '(display-mode: standalone), (display-mode: fullscreen)';
function askLastingStorage() {
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
}
export function askLastingStorageWhenInstalled() {
  if (!window.matchMedia) return;
  const installed = window.matchMedia(INSTALLED);
  if (installed.matches) askLastingStorage();
  installed.addEventListener('change', (e) => { if (e.matches) askLastingStorage(); });
}
