// The page's journal and runs (the game's side is src/sim/web/page_runs.cpp):
// - the session's journal (its starting files and every input frame since, as a run file) is
//   kept in the browser's storage (localStorage and IndexedDB), written every few seconds and
//   whenever the tab is hidden or left; a journal left open (the tab closed in play, the browser
//   killed) is offered on the next
//   opening: Resume (the default) plays it fast with a progress bar and hands over on the frame
//   where it ends; Discard forgets it. The saves are never touched by either.
// - a run becomes a link (compressed, after #run=), a downloaded file, or is opened from one;
//   opening plays it from its first frame on a copy of its own files, at the game's speed, with
//   pause and 1x/2x/4x/8x; the player's own saves are never read or touched. A recording
//   (--record's input alone) opens the same way and plays from a new player's files.
// The page calls TessJournal.prepare() before the game starts (js/session.js) and
// TessJournal.attach(Module, tessaveril) (page.js).
(function () {
  'use strict';

  const KEY = 'tessaveril.journal';          // { run, open, at }: the session's journal
  const REFUSED_KEY = 'tessaveril.refused';  // a journal this page could not resume, kept for export
  const SESSION = '/session';
  const RESUMED = SESSION + '/cut-short.run';
  const WATCHED = SESSION + '/watched.run';
  const WRITE_EVERY_MS = 3000;
  const MOST_LINK_CHARS = 256 * 1024;   // a link's run, compressed and in base64
  const MOST_RUN_BYTES = 8 << 20;       // a run once expanded (the game's own bound)
  const SPEEDS = [0, 1, 2, 4, 8];

  const $ = (id) => document.getElementById(id);
  let mode = 'play';    // 'play', 'resume' or 'watch'
  let module = null;
  let page = null;
  let ended = false;
  let recording = false;  // the watched file is a recording (input alone), not a run
  let resumed = '';       // the journal being resumed

  // ---- Runs as links: deflate (CompressionStream), then base64url ----

  async function pipe(bytes, stream, most) {
    const reader = new Blob([bytes]).stream().pipeThrough(stream).getReader();
    const parts = [];
    let size = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      size += value.length;
      if (size > most) {
        reader.cancel().catch(() => {});
        throw new Error('it is larger than any run');
      }
      parts.push(value);
    }
    const out = new Uint8Array(size);
    let at = 0;
    for (const p of parts) {
      out.set(p, at);
      at += p.length;
    }
    return out;
  }

  function toBase64Url(bytes) {
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  }

  function fromBase64Url(text) {
    if (!/^[A-Za-z0-9_-]*$/.test(text)) throw new Error('it is not a run\u2019s link');
    const plain = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
    const bytes = new Uint8Array(plain.length);
    for (let i = 0; i < plain.length; i++) bytes[i] = plain.charCodeAt(i);
    return bytes;
  }

  async function linkOf(runText) {
    const packed = await pipe(new TextEncoder().encode(runText), new CompressionStream('deflate-raw'), MOST_RUN_BYTES);
    return location.origin + location.pathname + '#run=' + toBase64Url(packed);
  }

  // The run a link carries; throws with the reason when it cannot be one.
  async function runOfLink(hash) {
    const payload = hash.slice('#run='.length);
    if (payload.length > MOST_LINK_CHARS) throw new Error('the link is larger than any run');
    let packed;
    try {
      packed = fromBase64Url(payload);
    } catch (e) {
      throw new Error('the link is damaged');
    }
    try {
      return await pipe(packed, new DecompressionStream('deflate-raw'), MOST_RUN_BYTES);
    } catch (e) {
      throw new Error(e.message === 'it is larger than any run' ? 'the link holds more than any run' : 'the link is damaged or cut short');
    }
  }

  // ---- The journal in the browser's storage ----

  function stored() {
    try {
      const kept = JSON.parse(localStorage.getItem(KEY) || 'null');
      return kept && typeof kept.run === 'string' ? kept : null;
    } catch (e) {
      return null;
    }
  }

  // The journal is kept twice. localStorage takes it at once, even from a tab being closed,
  // but the browser writes it to disk only now and then (Chromium: a minute or more apart), so
  // a browser killed without warning loses it; IndexedDB writes each transaction as it ends,
  // but one begun as the tab closes may not end. The newer of the two is the journal.
  const DB_NAME = 'tessaveril-journal';
  let database = null;

  function openDatabase() {
    return new Promise((resolve, reject) => {
      const request = indexedDB.open(DB_NAME, 1);
      request.onupgradeneeded = () => request.result.createObjectStore('journal');
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
  }

  // One transaction on the journal's store; resolves to its request's result once it has
  // ended, or to null when the browser gives no IndexedDB.
  async function lasting(mode, use) {
    try {
      database = database || await openDatabase();
      return await new Promise((resolve, reject) => {
        const t = database.transaction('journal', mode);
        const request = use(t.objectStore('journal'));
        t.oncomplete = () => resolve(request.result ?? null);
        t.onerror = t.onabort = () => reject(t.error);
      });
    } catch (e) {
      return null;
    }
  }

  const lastingJournal = () => lasting('readonly', (store) => store.get(KEY));
  const keepLasting = (value) => lasting('readwrite', (store) => (value === null ? store.delete(KEY) : store.put(value, KEY)));

  // The newer of the two copies.
  async function storedNow() {
    const valid = (j) => (j && typeof j.run === 'string' ? j : null);
    const quick = valid(stored());
    const kept = valid(await lastingJournal());
    if (!quick || !kept) return quick || kept;
    return (kept.at || 0) > (quick.at || 0) ? kept : quick;
  }

  function keep(key, value) {
    try {
      if (value === null) localStorage.removeItem(key);
      else localStorage.setItem(key, JSON.stringify(value));
      return true;
    } catch (e) {
      console.warn('tessaveril: the browser did not keep the session\u2019s journal:', e);
      return false;
    }
  }

  function text(ptr) {
    return ptr ? UTF8ToString(ptr) : '';
  }

  function journalNow() {
    return module && module.calledRun ? text(module._WebJournal()) : '';
  }

  function stateNow() {
    return JSON.parse(text(module._WebState()));
  }

  // A journal is left open while the game is away from the title: a tab closed then lost play.
  function writeJournal() {
    if (mode === 'watch' || !module || !module.calledRun) return;
    if (mode === 'resume' && !module._WebHandedOver()) return;  // the stored one is still the whole
    const run = journalNow();
    if (!run) return;
    const screen = stateNow().screen;
    const journal = { run, open: !ended && screen !== 'title' && screen !== 'loading', at: Date.now() };
    keep(KEY, journal);
    keepLasting(journal);
  }

  // ---- What the page shows ----

  function overlay(html) {
    const box = document.createElement('div');
    box.id = 'journal';
    box.className = 'journal';
    box.innerHTML = html;
    $('screen').appendChild(box);
    return box;
  }

  // Resume (the default: Enter, Space or a tap) or Discard. Resolves to true for Resume.
  function offer() {
    return new Promise((resolve) => {
      const box = overlay('<p>The last session was closed in play.</p>' +
        '<button id="journal-resume" type="button">Resume</button> ' +
        '<button id="journal-discard" type="button">Discard</button>');
      const choose = (resume) => {
        window.removeEventListener('keydown', onKey, true);
        box.remove();
        resolve(resume);
      };
      const onKey = (e) => {
        if (e.key === 'Enter' || e.key === ' ' || e.key === 'x' || e.key === 'X') {
          e.preventDefault();
          choose(true);
        } else if (e.key === 'Escape') {
          e.preventDefault();
          choose(false);
        }
      };
      window.addEventListener('keydown', onKey, true);
      $('journal-resume').addEventListener('click', () => choose(true));
      $('journal-discard').addEventListener('click', () => choose(false));
      $('journal-resume').focus();
    });
  }

  function showProgress() {
    const box = overlay('<p>Resuming\u2026</p><div class="meter"><div id="journal-bar"></div></div>');
    const step = () => {
      if (!module || !module.calledRun) {
        requestAnimationFrame(step);
        return;
      }
      if (module._WebHandedOver() || ended) {
        box.remove();
        return;
      }
      const total = module._WebRunFrames();
      if (total > 0) $('journal-bar').style.width = Math.round(100 * module._WebRunFramesRead() / total) + '%';
      requestAnimationFrame(step);
    };
    requestAnimationFrame(step);
  }

  // Offers bytes or text as a file to save.
  function download(body, name, type) {
    const url = URL.createObjectURL(new Blob([body], { type }));
    const a = document.createElement('a');
    a.href = url;
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
  }

  function button(label, title, onClick) {
    const b = document.createElement('button');
    b.type = 'button';
    b.textContent = label;
    b.title = title;
    b.addEventListener('click', onClick);
    $('buttons').appendChild(b);
    return b;
  }

  // Puts text still being made (a promise) on the clipboard. Safari lets a page write there only
  // within the click itself, before anything is waited for: the clipboard is handed at once an
  // item whose text follows. Browsers without such items are given the text once it is made.
  function copyText(text) {
    if (typeof ClipboardItem === 'function' && navigator.clipboard.write) {
      return navigator.clipboard.write([new ClipboardItem({ 'text/plain': text.then((t) => new Blob([t], { type: 'text/plain' })) })]);
    }
    return text.then((t) => navigator.clipboard.writeText(t));
  }

  function note(message) {
    const n = $('note');
    n.textContent = message;
    n.hidden = !message;
  }

  // The watched run's controls: pause and the speeds.
  function speedControls() {
    for (const speed of SPEEDS) {
      const b = button(speed === 0 ? 'Pause' : speed + 'x', speed === 0 ? 'Pause the run' : 'Play at ' + speed + ' times the game\u2019s speed',
        () => {
          if (module && module.calledRun) module._WebSpeed(speed);
          for (const other of $('buttons').querySelectorAll('.speed')) other.classList.toggle('held', other === b);
        });
      b.classList.add('speed');
      if (speed === 1) b.classList.add('held');
    }
  }

  function runButtons(tessaveril) {
    button('Share this run', 'Copy a link that plays this run', async () => {
      const link = tessaveril.shareLink();
      try {
        await copyText(link);
        note('A link to this run is copied (' + Math.ceil((await link).length / 1024) + ' KB).');
      } catch (e) {
        note(await link);
      }
    });
    button('Download run', 'Save this run as a file', () => download(journalNow(), 'tessaveril-run.txt', 'text/plain'));
    const input = document.createElement('input');
    input.type = 'file';
    input.accept = '.txt,.run,text/plain';
    input.hidden = true;
    document.body.appendChild(input);
    button('Open run', 'Play a run from a file', () => input.click());
    input.addEventListener('change', async () => {
      const file = input.files[0];
      input.value = '';
      if (!file) return;
      if (file.size > MOST_RUN_BYTES) {
        note('Run not opened: it is larger than any run.');
        return;
      }
      location.hash = new URL(await linkOf(await file.text())).hash;
      location.reload();
    });
  }

  // ---- The page's calls ----

  window.TessJournal = {
    download,

    // Whether the session's journal was left open (a tab closed in play).
    async isOpen() {
      const journal = await storedNow();
      return !!(journal && journal.open);
    },

    // Before the game starts: the arguments and the session files for its start, by what the
    // page was opened for. Resolves to { args, files, watching }.
    async prepare() {
      if (location.hash.startsWith('#run=')) {
        mode = 'watch';
        let run;
        try {
          run = await runOfLink(location.hash);
        } catch (e) {
          return { error: 'This run cannot be played: ' + e.message + '. Nothing was run.' };
        }
        // A recording (what the desktop's --record writes: the input alone, no starting
        // files) plays from a new player's files, as tessaveril-sim plays it in a new folder.
        recording = !new TextDecoder().decode(run.subarray(0, 16)).startsWith('tessaveril-run');
        return { args: ['--replay', WATCHED], files: { [WATCHED]: run }, watching: true };
      }
      const journal = await storedNow();
      if (journal && journal.open && await offer()) {
        resumed = journal.run;
        mode = 'resume';
        showProgress();
        return { args: ['--resume'], files: { [RESUMED]: new TextEncoder().encode(journal.run) }, watching: false };
      }
      if (journal && journal.open) {  // Discard
        keep(KEY, null);
        await keepLasting(null);
      }
      return { args: [], files: {}, watching: false };
    },

    attach(Module, tessaveril) {
      module = Module;
      page = Module.page;
      tessaveril.state = () => stateNow();
      tessaveril.journal = () => journalNow();
      // The copy that outlives a browser killed without warning (IndexedDB's, where there is one).
      tessaveril.storedJournal = async () => (await lastingJournal()) || stored();
      tessaveril.refusedJournal = () => { try { return JSON.parse(localStorage.getItem(REFUSED_KEY) || 'null'); } catch (e) { return null; } };
      tessaveril.shareLink = () => linkOf(journalNow());
      page.runEnded = () => {
        tessaveril.runEnded = true;
      };
      if (mode === 'watch') {
        // The saves in play are the run's copy: nothing of the player's to export or import.
        $('export').hidden = true;
        $('import').hidden = true;
        speedControls();
        if (recording) note('A recording, with no files of its own: it plays from a new player\u2019s files (empty slots, default settings).');
        return;
      }
      runButtons(tessaveril);
      setInterval(writeJournal, WRITE_EVERY_MS);
      document.addEventListener('visibilitychange', () => { if (document.hidden) writeJournal(); });
      window.addEventListener('pagehide', writeJournal);
    },

    // The game has ended: with status 0 its journal is closed; a resume that could not be made
    // keeps its journal for export and offers it no more.
    finished(status, message) {
      ended = true;
      if (mode === 'resume' && status !== 0) {
        $('ended-text').textContent = 'Not resumed: ' + message + '. The saves are as they were; ' +
          '\u201cDownload the journal\u201d saves it.';
        keep(REFUSED_KEY, { run: resumed, why: message });
        keep(KEY, null);
        keepLasting(null);
        const b = button('Download the journal', 'The journal that could not be resumed', () => download(resumed, 'tessaveril-journal.txt', 'text/plain'));
        b.id = 'journal-export';
        return;
      }
      if (mode === 'watch' && status === 0) $('ended-text').textContent = 'The run has ended.';
      if (mode !== 'watch') writeJournal();
    },
  };
})();
