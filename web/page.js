// The page around the game: the loading indicator, the player's files in the browser's storage
// (IndexedDB), export and import of saves, full screen, the sound context, the touch controls,
// phones (vibration, no browser gestures), offline play through the service worker (sw.js),
// and window.tessaveril for whoever drives the page:
//   frames  game frames run since the page loaded      done    true once the game has ended
//   dropped game frames given up to the page's clock (the page fell too far behind it)
//   pad     the pad word the game read last           shots   pixels of a script's `shot`s
//   busy    milliseconds the game kept the page busy  storage 'lasting' or 'session'
//   version the page's version (its files' hash)      firstPictureAt, progressAt (page clock)
//   exportSaves(), importSaves(bytes), recording(), audioState(), setVibration(on)
//   state(), shareLink(), journal() and the rest of journal.js
// index.html?replay=FILE plays the runner script FILE (a path inside the page's folder);
// index.html?record keeps a recording of the session's input (recording()).
(function () {
  'use strict';

  const $ = (id) => document.getElementById(id);
  const params = new URLSearchParams(location.search);
  const PLAYER = '/player';
  const SAVES = PLAYER + '/savedata';
  const SAVE_FILES = ['file1.dat', 'file2.dat', 'file3.dat', 'file4.dat',
    'start1.dat', 'start2.dat', 'start3.dat', 'start4.dat', 'sys.dat'];
  const SESSION = '/session';
  const REPLAY_FILE = SESSION + '/replay.txt';
  const RECORD_FILE = SESSION + '/record.txt';
  const IMPORTED_NOTE = 'tessaveril.imported';  // the import's note, shown after the restart it asks for

  const tessaveril = window.tessaveril = {
    done: false,
    status: null,
    shots: {},
    storage: 'loading', // 'lasting', or 'session' when saves last only until the page closes
    startedAt: performance.now(),
    firstPictureAt: null,
    progressAt: null, // when the loading bar first showed the megabytes downloaded
  };
  Object.defineProperty(tessaveril, 'frames', {
    get: () => (window.Module && Module.calledRun ? Module._WebFramesRun() : 0),
  });
  Object.defineProperty(tessaveril, 'dropped', {
    get: () => (window.Module && Module.calledRun ? Module._WebFramesDropped() : 0),
  });
  // Milliseconds the game has kept the page busy, for measuring its cost.
  Object.defineProperty(tessaveril, 'busy', { get: () => (window.Module ? Module.page.busy : 0) });
  Object.defineProperty(tessaveril, 'pad', {
    get: () => (window.Module && Module.calledRun ? Module._WebPadRead() : 0),
  });

  function showNote(text) {
    const note = $('note');
    note.textContent = text;
    note.hidden = !text;
  }

  function fail(text) {
    console.error('tessaveril: ' + text);
    $('loading').hidden = true;
    $('ended-text').textContent = text;
    $('ended').hidden = false;
  }

  // ---- The player's files ----

  const STORAGE_NOTE = 'This browser does not keep this page\u2019s files (its storage is full or not allowed): ' +
    'you can play, but saves last only until the page is closed. Export them to keep them.';
  let storing = Promise.resolve();

  function storageAnswered(ok) {
    tessaveril.storage = ok ? 'lasting' : 'session';
    showNote(ok ? '' : STORAGE_NOTE);
  }

  // Writes the player's folder to the browser's storage, after any write still under way;
  // resolves once it is there or has failed (the page then says so).
  function store() {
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
  function mountPlayerFolder(watching) {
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
        if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
      }
      removeRunDependency('player-files');
    });
  }

  function exists(path) {
    try {
      FS.stat(path);
      return true;
    } catch (e) {
      return false;
    }
  }

  // ---- Export and import: a plain tar file holding savedata/ and its files ----

  function tarHeader(name, size, mode, type, mtime) {
    const h = new Uint8Array(512);
    const put = (text, at) => { for (let i = 0; i < text.length; i++) h[at + i] = text.charCodeAt(i); };
    const octal = (n, width) => n.toString(8).padStart(width - 1, '0');
    put(name, 0);
    put(octal(mode, 8), 100);
    put(octal(0, 8), 108);
    put(octal(0, 8), 116);
    put(octal(size, 12), 124);
    put(octal(mtime, 12), 136);
    put('        ', 148);
    h[156] = type.charCodeAt(0);
    put('ustar', 257);
    put('00', 263);
    let sum = 0;
    for (const b of h) sum += b;
    put(sum.toString(8).padStart(6, '0'), 148);
    h[154] = 0;
    h[155] = 32;
    return h;
  }

  function makeTar(files) {
    const parts = [];
    const now = Math.floor(Date.now() / 1000);
    parts.push(tarHeader('savedata/', 0, 0o755, '5', now));
    for (const f of files) {
      parts.push(tarHeader('savedata/' + f.name, f.bytes.length, 0o644, '0', f.mtime));
      parts.push(f.bytes);
      const pad = (512 - (f.bytes.length % 512)) % 512;
      if (pad) parts.push(new Uint8Array(pad));
    }
    parts.push(new Uint8Array(1024));
    const out = new Uint8Array(parts.reduce((n, p) => n + p.length, 0));
    let at = 0;
    for (const p of parts) {
      out.set(p, at);
      at += p.length;
    }
    return out;
  }

  // The entries of a tar file; throws with the reason when it is not one or is damaged.
  function readTar(bytes) {
    const entries = [];
    let at = 0;
    for (;;) {
      if (at + 512 > bytes.length) throw new Error('it is cut short');
      const h = bytes.subarray(at, at + 512);
      if (h.every((b) => b === 0)) break;
      const text = (from, length) => {
        let s = '';
        for (let i = from; i < from + length && h[i]; i++) s += String.fromCharCode(h[i]);
        return s;
      };
      let sum = 0;
      for (let i = 0; i < 512; i++) sum += i >= 148 && i < 156 ? 32 : h[i];
      if (parseInt(text(148, 8).trim(), 8) !== sum) throw new Error('it is not a tar file, or a damaged one');
      const size = parseInt(text(124, 12).trim() || '0', 8);
      if (!(size >= 0) || at + 512 + size > bytes.length) throw new Error('it is cut short');
      const prefix = text(257, 5) === 'ustar' ? text(345, 155) : '';
      entries.push({
        name: prefix ? prefix + '/' + text(0, 100) : text(0, 100),
        type: String.fromCharCode(h[156] || 48),
        bytes: bytes.slice(at + 512, at + 512 + size),
      });
      at += 512 + Math.ceil(size / 512) * 512;
    }
    return entries;
  }

  function exportSaves() {
    const files = SAVE_FILES.filter((n) => exists(SAVES + '/' + n)).map((n) => ({
      name: n,
      bytes: FS.readFile(SAVES + '/' + n),
      mtime: Math.floor(FS.stat(SAVES + '/' + n).mtime.getTime() / 1000),
    }));
    return makeTar(files);
  }

  // Why the game would not read these bytes whole as the save file `name`; '' when it would.
  function checkSaveFile(name, bytes) {
    const nameBytes = new TextEncoder().encode(name + '\0');
    const at = Module._malloc(nameBytes.length + bytes.length);
    HEAPU8.set(nameBytes, at);
    HEAPU8.set(bytes, at + nameBytes.length);
    const why = Module._WebCheckSaveFile(at, at + nameBytes.length, bytes.length);
    const text = why ? UTF8ToString(why) : '';
    Module._free(at);
    return text;
  }

  // Checks every file of an exported save folder and, only when all are sound, puts them in
  // the save folder and stores them. Resolves to { ok, message }.
  async function importSaves(bytes) {
    const refuse = (why) => ({ ok: false, message: 'Saves not imported: ' + why + '. Nothing was changed.' });
    // The session's journal starts from the files the page opened with: saves replaced under a
    // game in play would make it describe another game. Play is left first (which saves it).
    const screen = window.Module && Module.calledRun && !tessaveril.done ? tessaveril.state().screen : 'title';
    if (screen !== 'title' && screen !== 'loading') return refuse('a game is in play; leave it through the pause menu first');
    let entries;
    try {
      entries = readTar(bytes instanceof Uint8Array ? bytes : new Uint8Array(bytes));
    } catch (e) {
      return refuse('the file is no exported save folder (' + e.message + ')');
    }
    const files = new Map();
    for (const e of entries) {
      if (e.type === '5' || e.type === 'x' || e.type === 'g') continue; // folders, extended headers
      const name = e.name.replace(/^\.\//, '').replace(/^savedata\//, '');
      if (e.type !== '0' && e.type !== '7') return refuse(e.name + ' is not a plain file');
      if (!SAVE_FILES.includes(name)) return refuse(e.name + ' is not one of the game\u2019s save files');
      if (files.has(name)) return refuse(name + ' is there twice');
      const why = checkSaveFile(name, e.bytes);
      if (why) return refuse(name + ': ' + why);
      files.set(name, e.bytes);
    }
    if (files.size === 0) return refuse('the file holds no save files');
    try {
      if (!exists(SAVES)) FS.mkdir(SAVES);
      for (const [name, data] of files) {
        const temp = SAVES + '/.' + name + '.import';
        FS.writeFile(temp, data);
        FS.rename(temp, SAVES + '/' + name);
      }
    } catch (e) {
      return { ok: false, message: 'Saves not imported: the save folder cannot be written.' };
    }
    await store();
    const names = [...files.keys()].join(', ');
    return { ok: true, message: 'Imported ' + names + '. The slot menu shows them from its next opening.' };
  }

  // ---- The game's program ----

  // Emscripten says "Downloading data... (done/total)", in bytes, while the data set arrives:
  // the bar and the megabytes so far.
  const MB = 1e6;
  function showProgress(text) {
    const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
    if (m) {
      const done = Number(m[1]);
      const total = Number(m[2]);
      $('loading-bar').style.width = Math.round((done / total) * 100) + '%';
      $('loading-text').textContent = `Loading Tessaveril\u2026 ${(done / MB).toFixed(1)} of ${(total / MB).toFixed(1)} MB`;
      if (tessaveril.progressAt === null) tessaveril.progressAt = performance.now();
    }
  }

  // A replay's script: a path inside the page's own folder, never another site's.
  async function fetchScript(name) {
    const plain = /^[A-Za-z0-9_][A-Za-z0-9_.\-/]*$/.test(name) &&
      name.split('/').every((part) => part !== '' && part !== '.' && part !== '..');
    const url = new URL(name, location.href);
    if (!plain || url.origin !== location.origin) {
      throw new Error('replay=' + name + ' is not a file inside the page\u2019s folder');
    }
    const response = await fetch(url, { cache: 'no-store' });
    if (!response.ok) throw new Error('the script ' + name + ' cannot be read (' + response.status + ')');
    return new Uint8Array(await response.arrayBuffer());
  }

  async function start() {
    // A new version waiting takes over at this start, before any game, unless a journal was left
    // open: only the version that wrote it can resume it, so the update waits until a start
    // that finds none.
    if (!(await TessJournal.isOpen()) && await newVersionTakesOver()) return;
    // The journal's and runs' part (journal.js): a resume, a run to watch, or a new journal.
    const session = await TessJournal.prepare();
    if (session.error) {
      tessaveril.status = 2;
      tessaveril.done = true;
      fail(session.error);
      return;
    }
    const args = session.args.slice();
    let script = null;
    const replay = session.watching ? null : params.get('replay');
    if (replay !== null) {
      try {
        script = await fetchScript(replay);
      } catch (e) {
        fail(e.message);
        return;
      }
      args.push('--replay', REPLAY_FILE);
    }
    if (params.has('record')) args.push('--record', RECORD_FILE);

    window.Module = {
      canvas: $('canvas'),
      locateFile: versioned,
      instantiateWasm: startCode,
      arguments: args,
      preRun: [() => {
        mountPlayerFolder(session.watching);
        FS.mkdir(SESSION);
        if (script) FS.writeFile(REPLAY_FILE, script);
        for (const [name, bytes] of Object.entries(session.files)) FS.writeFile(name, bytes);
      }],
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      setStatus: showProgress,
      onAbort: (what) => fail('The game stopped: ' + what),
      page: {
        busy: 0,
        store,
        firstPicture() {
          tessaveril.firstPictureAt = performance.now();
          $('loading').hidden = true;
          const imported = sessionStorage.getItem(IMPORTED_NOTE);
          if (imported) {
            sessionStorage.removeItem(IMPORTED_NOTE);
            showNote(imported);
            setTimeout(() => { if ($('note').textContent === imported) showNote(tessaveril.storage === 'session' ? STORAGE_NOTE : ''); }, 8000);
          }
          keepForOffline();
        },
        shot(name, pixels) {
          tessaveril.shots[name] = new Uint8Array(pixels);
        },
        finished(status, message) {
          tessaveril.status = status;
          if (message) fail(message);
          else if (replay === null) $('ended').hidden = false;
          TessJournal.finished(status, message);
          tessaveril.done = true;
        },
      },
    };
    TessJournal.attach(window.Module, tessaveril);
    const program = document.createElement('script');
    program.src = versioned('tessaveril.js');
    program.onerror = () => fail('The game could not be loaded.');
    document.body.appendChild(program);
  }

  // ---- The program's code, packed: tessaveril.wasm.gz is 1 MB where tessaveril.wasm is 2.6,
  // unpacked by the browser itself (DecompressionStream) whatever the server does. Browsers
  // without it take tessaveril.wasm as it is. ----

  const PACKED_CODE = typeof DecompressionStream === 'function';
  const GZIP = [0x1f, 0x8b];
  async function fetchCode() {
    const name = PACKED_CODE ? 'tessaveril.wasm.gz' : 'tessaveril.wasm';
    const response = await fetch(versioned(name), { credentials: 'same-origin' });
    if (!response.ok) throw new Error(name + ' cannot be read (' + response.status + ')');
    const bytes = new Uint8Array(await response.arrayBuffer());
    // A server that marks .gz files as gzip-encoded has the browser unpack them already.
    if (!PACKED_CODE || bytes[0] !== GZIP[0] || bytes[1] !== GZIP[1]) return bytes;
    const unpacked = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('gzip'));
    return new Uint8Array(await new Response(unpacked).arrayBuffer());
  }
  // The code must be the one this page was built with: a server that ignores the files' ?v= and
  // was given a new version while this page loaded would otherwise pair this page with another
  // version's code. Such a page is loaded once more (the new page then comes with its own code).
  const CODE_HASH = document.currentScript.dataset.code || '';
  const RELOADED_KEY = 'tessaveril.reloadedForCode';
  async function checkCode(bytes) {
    if (!CODE_HASH || !(window.crypto && crypto.subtle)) return bytes;  // no hashing outside HTTPS
    const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
    const hex = Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('');
    if (hex === CODE_HASH) {
      sessionStorage.removeItem(RELOADED_KEY);
      return bytes;
    }
    if (!sessionStorage.getItem(RELOADED_KEY)) {
      sessionStorage.setItem(RELOADED_KEY, '1');
      location.reload();
      return new Promise(() => {});
    }
    throw new Error('the server gave code of another version than this page\u2019s; reload the page later');
  }
  // Emscripten's Module.instantiateWasm: the instance goes to `receive` once it is made.
  function startCode(imports, receive) {
    fetchCode()
      .then(checkCode)
      .then((bytes) => WebAssembly.instantiate(bytes, imports))
      .then((made) => receive(made.instance, made.module))
      .catch((e) => fail('The game could not be loaded: ' + e.message));
    return {};
  }

  // ---- Installed and offline: the service worker (sw.js) keeps this version's files ----

  // The version index.html names, on every file of the program (sw.js keeps them by it).
  tessaveril.version = document.currentScript.dataset.version || '';
  function versioned(name) {
    return tessaveril.version ? name + '?v=' + encodeURIComponent(tessaveril.version) : name;
  }

  // Once the game shows its first picture: the worker fetches and keeps the page's files.
  function keepForOffline() {
    if (!('serviceWorker' in navigator) || params.has('replay')) return;
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('tessaveril: no offline play:', e.message));
  }

  // At the page's start, before any game: a new version waiting (installed while an older page
  // played) takes over, and the page starts again from it. Resolves to true when it does.
  async function newVersionTakesOver() {
    if (!('serviceWorker' in navigator)) return false;
    const registration = await navigator.serviceWorker.getRegistration().catch(() => null);
    if (!registration || !registration.waiting || !navigator.serviceWorker.controller) return false;
    navigator.serviceWorker.addEventListener('controllerchange', () => location.reload());
    registration.waiting.postMessage('take-over');
    return true;
  }

  // An installed page (on the home screen, its own window) asks again for lasting storage:
  // browsers grant it to installed apps more readily.
  const INSTALLED = '(display-mode: standalone), (display-mode: fullscreen)';
  function askLastingStorage() {
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
  }
  if (window.matchMedia) {
    const installed = window.matchMedia(INSTALLED);
    if (installed.matches) askLastingStorage();
    installed.addEventListener('change', (e) => { if (e.matches) askLastingStorage(); });
  }

  // ---- Sound: browsers start it suspended until the player's first key, click or touch ----

  function audioContext() {
    return window.Module && Module.SDL2 && Module.SDL2.audioContext;
  }
  let pausedSound = false;
  function wakeSound() {
    const ctx = audioContext();
    if (ctx && ctx.state === 'suspended' && !document.hidden) ctx.resume().catch(() => {});
  }
  for (const type of ['keydown', 'pointerdown', 'touchstart', 'mousedown']) {
    window.addEventListener(type, wakeSound, { capture: true, passive: true });
  }
  // A hidden tab: the game sleeps (no animation frames reach it), and so does its sound.
  document.addEventListener('visibilitychange', () => {
    const ctx = audioContext();
    if (!ctx) return;
    if (document.hidden && ctx.state === 'running') {
      pausedSound = true;
      ctx.suspend().catch(() => {});
    } else if (!document.hidden && pausedSound) {
      pausedSound = false;
      ctx.resume().catch(() => {});
    }
  });
  tessaveril.audioState = () => {
    const ctx = audioContext();
    return ctx ? ctx.state : 'none';
  };

  // ---- Full screen: the button, F11 and Alt+Enter ----

  function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    else if ($('screen').requestFullscreen) $('screen').requestFullscreen().catch(() => {});
  }
  $('fullscreen').addEventListener('click', toggleFullscreen);
  window.addEventListener('keydown', (e) => {
    if (e.code === 'F11' || (e.altKey && e.code === 'Enter')) {
      e.preventDefault();
      if (!e.repeat) toggleFullscreen();
    }
  }, true);

  // ---- Export and import buttons ----

  $('export').addEventListener('click', () => TessJournal.download(exportSaves(), 'tessaveril-saves.tar', 'application/x-tar'));
  $('import').addEventListener('click', () => $('import-file').click());
  $('import-file').addEventListener('change', async (e) => {
    const file = e.target.files[0];
    e.target.value = '';
    if (!file) return;
    const result = await importSaves(new Uint8Array(await file.arrayBuffer()));
    if (result.ok) {
      // The page starts again from the imported files, so that the session and its journal
      // start from them; the note is shown after the restart.
      sessionStorage.setItem(IMPORTED_NOTE, result.message);
      location.reload();
      return;
    }
    showNote(result.message);
    setTimeout(() => { if ($('note').textContent === result.message) showNote(tessaveril.storage === 'session' ? STORAGE_NOTE : ''); }, 8000);
  });
  $('again').addEventListener('click', () => location.reload());

  tessaveril.exportSaves = exportSaves;
  tessaveril.importSaves = importSaves;
  tessaveril.recording = () => (exists(RECORD_FILE) ? FS.readFile(RECORD_FILE, { encoding: 'utf8' }) : null);

  // ---- Touch controls: shown once a touch is seen ----

  const touchLayer = $('touch');
  const pad = $('touch-pad');
  const knob = $('touch-knob');
  const DIRECTIONS = { down: 1, left: 2, right: 4, up: 8 };

  // The pad's bits for a finger at (x, y): a direction counts beyond a third of the pad's
  // radius from its centre, two at once on the diagonals.
  function padBits(x, y) {
    const r = pad.getBoundingClientRect();
    const dx = (x - (r.left + r.width / 2)) / (r.width / 2);
    const dy = (y - (r.top + r.height / 2)) / (r.height / 2);
    if (Math.hypot(dx, dy) < 0.33) return 0;
    const angle = Math.atan2(dy, dx); // 0 right, pi/2 down
    let bits = 0;
    const near = (a) => Math.abs(Math.atan2(Math.sin(angle - a), Math.cos(angle - a))) < (3 * Math.PI) / 8;
    if (near(0)) bits |= DIRECTIONS.right;
    if (near(Math.PI / 2)) bits |= DIRECTIONS.down;
    if (near(Math.PI)) bits |= DIRECTIONS.left;
    if (near(-Math.PI / 2)) bits |= DIRECTIONS.up;
    return bits;
  }

  // The pad fingers: each finger that started on the pad steers until it is lifted.
  const padFingers = new Set();
  function onTouch(e) {
    if (e.type === 'touchstart') {
      for (const t of e.changedTouches) if (pad.contains(document.elementFromPoint(t.clientX, t.clientY))) padFingers.add(t.identifier);
    }
    if (e.type === 'touchend' || e.type === 'touchcancel') {
      for (const t of e.changedTouches) padFingers.delete(t.identifier);
    }
    let bits = 0;
    let knobAt = null;
    for (const button of touchLayer.querySelectorAll('.touch-button')) button.classList.remove('held');
    for (const t of e.touches) {
      if (padFingers.has(t.identifier)) {
        bits |= padBits(t.clientX, t.clientY);
        knobAt = t;
        continue;
      }
      const target = document.elementFromPoint(t.clientX, t.clientY);
      const button = target && target.closest && target.closest('.touch-button');
      if (button && touchLayer.contains(button)) {
        bits |= Number(button.dataset.bits);
        button.classList.add('held');
      }
    }
    if (knobAt) {
      const r = pad.getBoundingClientRect();
      const dx = Math.max(-1, Math.min(1, (knobAt.clientX - r.left - r.width / 2) / (r.width / 2)));
      const dy = Math.max(-1, Math.min(1, (knobAt.clientY - r.top - r.height / 2) / (r.height / 2)));
      knob.style.transform = `translate(${dx * 80}%, ${dy * 80}%)`;
    } else {
      knob.style.transform = '';
    }
    if (window.Module && Module.calledRun) Module._WebSetTouchBits(bits);
    e.preventDefault();
  }
  for (const type of ['touchstart', 'touchmove', 'touchend', 'touchcancel']) {
    touchLayer.addEventListener(type, onTouch, { passive: false });
  }
  window.addEventListener('touchstart', showTouchControls, { capture: true, passive: true });

  // ---- Phones: the touch controls give way to a keyboard or controller, no browser gesture
  // (scroll, zoom, selection, menu) on the page, a short vibration when the heroine is hit ----

  function showTouchControls() {
    touchLayer.hidden = false;
    document.body.classList.add('touch');
    watchControllers();
  }

  function hideTouchControls() {
    if (touchLayer.hidden) return;
    touchLayer.hidden = true;
    if (window.Module && Module.calledRun) Module._WebSetTouchBits(0);
  }

  // A key, or a controller's button or stick, hides the touch controls until the next touch.
  window.addEventListener('keydown', hideTouchControls, { capture: true, passive: true });
  const STICK_IN_USE = 0.5;
  function controllerInUse() {
    const pads = navigator.getGamepads ? navigator.getGamepads() : [];
    for (const p of pads) {
      if (!p || !p.connected) continue;
      if (p.buttons.some((b) => b.pressed) || p.axes.some((a) => Math.abs(a) > STICK_IN_USE)) return true;
    }
    return false;
  }
  // Controllers send no events: looked at once an animation frame while the controls show.
  let watching = false;
  function watchControllers() {
    if (watching) return;
    watching = true;
    const look = () => {
      if (touchLayer.hidden) {
        watching = false;
        return;
      }
      if (controllerInUse()) hideTouchControls();
      requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
  }

  for (const type of ['contextmenu', 'selectstart', 'dblclick', 'gesturestart']) {
    window.addEventListener(type, (e) => e.preventDefault(), { capture: true });
  }

  // Vibration on a hit (her hit points fall in play), unless the player turned it off: the
  // setting stays in the browser's local storage under VIBRATION_KEY.
  const VIBRATION_KEY = 'tessaveril.vibration';
  const VIBRATION_MS = 40;
  const vibrationButton = $('vibration');
  function vibrationOn() {
    try {
      return localStorage.getItem(VIBRATION_KEY) !== 'off';
    } catch (e) {
      return true;
    }
  }
  function showVibrationSetting() {
    vibrationButton.textContent = 'Vibration: ' + (vibrationOn() ? 'on' : 'off');
  }
  function setVibration(on) {
    try {
      localStorage.setItem(VIBRATION_KEY, on ? 'on' : 'off');
    } catch (e) {
      // storage refused: the setting lasts no longer than this page
    }
    showVibrationSetting();
  }
  vibrationButton.hidden = typeof navigator.vibrate !== 'function';
  vibrationButton.addEventListener('click', () => setVibration(!vibrationOn()));
  showVibrationSetting();
  let lastHp = -1;
  function watchHits() {
    if (window.Module && Module.calledRun && !tessaveril.done) {
      const hp = Module._WebHeroHp();
      if (hp >= 0 && lastHp >= 0 && hp < lastHp && vibrationOn() && typeof navigator.vibrate === 'function') {
        navigator.vibrate(VIBRATION_MS);
      }
      lastHp = hp;
    }
    requestAnimationFrame(watchHits);
  }
  requestAnimationFrame(watchHits);
  tessaveril.setVibration = setVibration;

  start();
})();
