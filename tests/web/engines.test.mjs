// The page's main checks in the engine TESS_ENGINE names (engines.mjs): a scripted game shot for
// shot as the runner draws it; saves made by keys, the page closed, opened again and continued;
// a journal left open by a closed page resumed to the runner's state, its link copied by the
// page's button, and the run as a link played in a fresh profile; a journal resumed after the
// browser was killed, where the engine keeps its storage on disk; export and import; offline
// after one visit; sound from the first key, click or touch; the page in another site's
// <iframe>. Chromium's own files (play, page and devices) hold these checks for Chromium, which
// runs here only the embedded page.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { after, before, test } from 'node:test';
import { engineNamed, pageBytes } from './engines.mjs';
import { SHOTS, SHOT_SCRIPT, goesOnFrom, pngPixels, runAsScript, runSim, runnerState, serve, slotFile, stubGestureAudio,
  tar, untar, withoutSound, writePng } from './harness.mjs';

const engine = engineNamed();
const shared = {};
before(async () => {
  shared.server = await serve();
  shared.browser = await engine.launch();
});
after(async () => {
  await shared.browser?.close();
  await shared.server?.close();
});

// What each engine lacks of what the tests use, and what stands in (said in the test's output).
const LACKS = {
  // Headless Chromium starts sound at once, whatever its policy, and Firefox on a machine with
  // no sound device never does: for both a phone's policy stands in, a stub (stubGestureAudio).
  chromium: { sound: 'stub' },
  firefox: { sound: 'stub' },
  // WebKitGTK runs its own policy, Safari's: only a gesture starts sound.
  webkit: { sound: 'own' },
}[engine.name];
const mainChecks = engine.name === 'chromium' ? { skip: 'play, page and devices.test.mjs check Chromium' } : {};

const BITS = { ArrowDown: 0x1, ArrowLeft: 0x2, ArrowRight: 0x4, ArrowUp: 0x8, KeyZ: 0x10, KeyX: 0x20, KeyC: 0x40, Escape: 0x1000 };

const loaded = (page) => page.until(() => window.tessaveril && window.tessaveril.firstPictureAt !== null, 120);
const state = (page) => page.run(() => window.tessaveril.state());

async function frames(page, count) {
  const from = await page.run(() => window.tessaveril.frames);
  await page.until((n) => window.tessaveril.frames >= n, 60, from + count);
}

// Holds a key until the game has read it for `hold` frames, then lets it go until the game
// reads it released: every press counts once, however slow the driver.
async function press(page, code, hold = 2) {
  for (let tries = 0; ; tries++) {
    await page.down(code);
    try {
      await page.until((bit) => (window.tessaveril.pad & bit) !== 0, 10, BITS[code]);
      break;
    } catch (e) {
      await page.up(code);
      if (tries === 5) throw e;
    }
  }
  await frames(page, hold);
  await page.up(code);
  await page.until((bit) => (window.tessaveril.pad & bit) === 0, 60, BITS[code]);
}

// X on the title until play: a new game on an empty slot 1, slot 1 continued where it has one.
async function intoPlay(page) {
  await page.until(() => window.tessaveril.state().screen === 'title', 60);
  while ((await state(page)).screen === 'title') await press(page, 'KeyX');
  await page.until(() => window.tessaveril.state().screen === 'play', 60);
  await frames(page, 200); // the map's entry fade
}

// The pause menu's EXIT: slot 1 saved, back to the title.
async function exitPlay(page) {
  await press(page, 'Escape');
  await frames(page, 30);
  await press(page, 'ArrowDown');
  await press(page, 'KeyX');
  await page.until(() => window.tessaveril.state().screen === 'title', 60);
}

const saveFile = (page, name) => pageBytes(page, (n) => (FS.analyzePath('/player/savedata/' + n).exists ? FS.readFile('/player/savedata/' + n) : null), name);
const canvasPixels = (page) => pageBytes(page, () => {
  const c = document.getElementById('canvas');
  return new Uint8Array(c.getContext('2d').getImageData(0, 0, c.width, c.height).data.buffer);
});
// A new page played into a walk, a jump (`key` KeyX) or a strike (KeyZ): resolves to the journal
// in the storage once it holds them, in the copy that IndexedDB writes at once where there is
// one (localStorage's reaches the disk only now and then).
async function playIntoJournal(page, key) {
  await loaded(page);
  await intoPlay(page);
  await press(page, 'ArrowRight', 60);
  await press(page, key, 20);
  const letter = { KeyX: 'x', KeyZ: 'z' }[key];
  await page.until(async (l) => {
    const j = await window.tessaveril.storedJournal();
    return j && j.open && new RegExp(`right\\n[^]* ${l}\\n`).test(j.run);
  }, 60, letter);
  return page.run(async () => (await window.tessaveril.storedJournal()).run);
}

// Resume on a page that offers it: the state is the runner's for the resumed journal, which goes
// on from `kept`.
async function resume(page, kept) {
  await page.until(() => { const b = document.getElementById('journal-resume'); return b && b.offsetParent !== null; }, 60);
  assert.match(await page.run(() => document.getElementById('journal-resume').textContent), /Resume/);
  await page.click('#journal-resume');
  await page.until(() => window.Module && Module.calledRun && Module._WebHandedOver() === 1, 120);
  const [resumed, journal] = await page.run(() => [window.tessaveril.state(), window.tessaveril.journal()]);
  assert.ok(goesOnFrom(journal, kept), 'the resumed journal does not go on from the one the storage kept');
  assert.deepEqual(withoutSound(resumed), withoutSound(runnerState(journal)));
}

// The clipboard's text, read from a click (as the engines allow it).
async function clipboardText(page) {
  await page.run(() => {
    const b = document.createElement('button');
    b.id = 'read-clipboard';
    b.textContent = 'Paste';
    b.onclick = () => navigator.clipboard.readText().then((t) => { window.clipboardText = t; }, (e) => { window.clipboardText = 'refused: ' + e; });
    document.body.prepend(b);
  });
  await page.click('#read-clipboard');
  await page.until(() => typeof window.clipboardText === 'string', 30);
  return page.run(() => {
    document.getElementById('read-clipboard').remove();
    return window.clipboardText;
  });
}
const noErrors = (page) => { if (page.errors) assert.deepEqual(page.errors, []); };
const SAVES = ['file1.dat', 'start1.dat', 'sys.dat'];

test('a scripted game draws the runner\'s shots and saves its files', mainChecks, async () => {
  const sim = runSim(SHOT_SCRIPT);
  const fresh = await shared.browser.fresh(); // the script's saves stay out of the other tests'
  try {
    const page = await fresh.open(shared.server.url + 'index.html?replay=' + shared.server.add('shots.txt', SHOT_SCRIPT));
    await page.until(() => window.tessaveril.done === true, 240);
    assert.equal(await page.run(() => window.tessaveril.status), 0);
    for (const name of SHOTS) {
      const drawn = await pageBytes(page, (n) => window.tessaveril.shots[n], name);
      assert.ok(drawn, `${name} was not shot in the page`);
      if (!Buffer.from(drawn).equals(Buffer.from(pngPixels(path.join(sim, name))))) {
        writePng(path.join(sim, `${engine.name}-${name}`), drawn);
        assert.fail(`${name}: the canvas differs from the runner's shot (both kept in ${sim})`);
      }
    }
    for (const name of SAVES) {
      assert.deepEqual(await saveFile(page, name), new Uint8Array(fs.readFileSync(path.join(sim, 'savedata', name))), name);
    }
    noErrors(page);
  } finally {
    await fresh.close();
  }
  fs.rmSync(sim, { recursive: true, force: true });
});

test('a game saved by keys is the runner\'s; the page closed and opened again continues it', mainChecks, async () => {
  let page = await shared.browser.open(shared.server.url + 'index.html?record');
  await loaded(page);
  await intoPlay(page);
  await press(page, 'ArrowRight', 60);
  await press(page, 'KeyX', 20); // a jump
  await frames(page, 120);
  await exitPlay(page);
  const saved = {};
  for (const name of SAVES) saved[name] = await saveFile(page, name);
  assert.equal(saved['file1.dat']?.length, 63, 'no game saved in slot 1');
  assert.equal(await page.run(() => window.tessaveril.storage), 'lasting');
  const sim = runSim(await page.run(() => window.tessaveril.recording()) + '1 esc\n');
  for (const name of ['file1.dat', 'start1.dat']) {
    assert.deepEqual(saved[name], new Uint8Array(fs.readFileSync(path.join(sim, 'savedata', name))), name);
  }
  fs.rmSync(sim, { recursive: true, force: true });
  noErrors(page);
  await page.close();

  page = await shared.browser.open(shared.server.url + 'index.html');
  await loaded(page);
  for (const name of SAVES) assert.deepEqual(await saveFile(page, name), saved[name], `${name} after the page was closed`);
  await intoPlay(page);
  const continued = await state(page);
  assert.equal(continued.mapId, saved['file1.dat'][0], 'slot 1 continued on another map');
  await press(page, 'ArrowRight', 40);
  const walked = await state(page);
  assert.ok(walked.heroX + walked.cameraX > continued.heroX + continued.cameraX, 'she does not walk in the continued game');
  await exitPlay(page);
  noErrors(page);
  await page.close();
});

test('a journal left open by a closed page resumes to the runner\'s state; its link is copied and plays in a fresh profile', mainChecks, async () => {
  let page = await shared.browser.open(shared.server.url + 'index.html');
  const closed = await playIntoJournal(page, 'KeyZ');
  noErrors(page);
  await page.close();

  page = await shared.browser.open(shared.server.url + 'index.html');
  await resume(page, closed);

  // "Share this run" puts on the clipboard a link to the run as it stood at the click (Safari
  // lets only the click itself write there, before anything is waited for).
  const before = await page.run(() => {
    document.getElementById('buttons').querySelector('button[title="Copy a link that plays this run"]').id = 'share';
    return window.tessaveril.journal();
  });
  await page.click('#share');
  await page.until(() => /A link to this run is copied/.test(document.getElementById('note').textContent), 30);
  const later = await page.run(() => window.tessaveril.journal());
  const copied = await clipboardText(page);
  assert.ok(copied.startsWith(shared.server.url + 'index.html#run='), `the clipboard holds ${copied.slice(0, 80)}`);
  const copiedRun = zlib.inflateRawSync(Buffer.from(copied.slice(copied.indexOf('#run=') + 5), 'base64url')).toString();
  assert.ok(goesOnFrom(copiedRun, before) && goesOnFrom(later, copiedRun), 'the copied link is not of the run at the click');

  // The run so far as a link, in a profile that has never seen the page: the same state and,
  // at its end, the runner's picture.
  const [link, linked, run] = await page.run(async () => {
    const s = window.tessaveril.state();
    const r = window.tessaveril.journal();
    return [await window.tessaveril.shareLink(), s, r];
  });
  const fresh = await shared.browser.fresh();
  try {
    const watched = await fresh.open(link);
    await watched.until(() => window.tessaveril.done === true, 180);
    assert.equal(await watched.run(() => window.tessaveril.storage), 'none');
    assert.deepEqual(withoutSound(await state(watched)), withoutSound(linked));
    const picture = await canvasPixels(watched);
    const shot = runAsScript(run, 'shot last.png\n');
    if (!Buffer.from(picture).equals(Buffer.from(pngPixels(path.join(shot.dir, 'last.png'))))) {
      writePng(path.join(shot.dir, `${engine.name}.png`), picture);
      assert.fail(`the linked run's last picture differs from the runner's (both kept in ${shot.dir})`);
    }
    fs.rmSync(shot.dir, { recursive: true, force: true });
    noErrors(watched);
  } finally {
    await fresh.close();
  }
  await exitPlay(page); // which closes the journal
  noErrors(page);
  await page.close();
});

// WebKitGTK's MiniBrowser, when its WebDriver runs it, keeps the storage in memory only: a
// browser killed leaves nothing for the next, so there is nothing for a journal to survive.
const killable = engine.name === 'webkit' ? { skip: 'MiniBrowser under WebKitWebDriver keeps no storage on disk' } : mainChecks;

test('the browser killed in play, started again on its profile: the journal resumes to the runner\'s state', killable, async () => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), `tess-${engine.name}-`));
  let browser = await engine.launch(profile);
  try {
    let page = await browser.open(shared.server.url + 'index.html');
    const kept = await playIntoJournal(page, 'KeyX');
    noErrors(page);
    await browser.kill();

    browser = await engine.launch(profile);
    page = await browser.open(shared.server.url + 'index.html');
    await resume(page, kept);
    noErrors(page);
    await page.close();
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
});

test('saves export as one file and import through the page\'s button; a damaged file changes nothing', mainChecks, async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'tess-import-'));
  const page = await shared.browser.open(shared.server.url + 'index.html');
  await loaded(page);
  const exported = untar(await pageBytes(page, () => window.tessaveril.exportSaves()));
  assert.ok(exported.has('savedata/sys.dat'));
  for (const [name, bytes] of exported) {
    if (name.startsWith('savedata/')) assert.deepEqual(await saveFile(page, path.basename(name)), new Uint8Array(bytes), name);
  }

  // Imported: the page starts again from the files and says so.
  const file = path.join(dir, 'saves.tar');
  fs.writeFileSync(file, tar([['savedata/file2.dat', slotFile(3, 12)], ['savedata/start2.dat', Buffer.from([3, 12, 0, 0, 0])]]));
  await page.upload('#import-file', file);
  await page.until(() => /Imported file2\.dat, start2\.dat/.test(document.getElementById('note').textContent), 120);
  await loaded(page);
  assert.deepEqual(await saveFile(page, 'file2.dat'), new Uint8Array(slotFile(3, 12)));
  const now = untar(await pageBytes(page, () => window.tessaveril.exportSaves()));
  assert.deepEqual(now.get('savedata/file2.dat'), slotFile(3, 12));

  // A game file cut short: refused, nothing changed.
  fs.writeFileSync(file, tar([['savedata/file3.dat', slotFile(1, 5).subarray(0, 62)]]));
  await page.upload('#import-file', file);
  await page.until(() => /not imported/.test(document.getElementById('note').textContent), 30);
  assert.match(await page.run(() => document.getElementById('note').textContent), /file3\.dat.*Nothing was changed/);
  assert.deepEqual(untar(await pageBytes(page, () => window.tessaveril.exportSaves())), now);
  noErrors(page);
  await page.close();
  fs.rmSync(dir, { recursive: true, force: true });
});

test('once visited, the page plays offline from its service worker', mainChecks, async () => {
  // A server of its own (another origin: no worker yet) that lets nothing into the browser's
  // HTTP cache, so that only the worker can answer once the network is gone.
  const server = await serve();
  server.noStore = true;
  try {
    const page = await shared.browser.open(server.url + 'index.html');
    await loaded(page);
    await page.until(async () => (await navigator.serviceWorker.getRegistration())?.active?.state === 'activated', 120);
    server.offline = true;
    const asked = server.asked.length;
    await page.reload();
    await loaded(page);
    assert.equal(await page.run(() => !!navigator.serviceWorker.controller), true, 'the worker does not answer the page');
    await intoPlay(page);
    await press(page, 'ArrowRight', 40);
    await exitPlay(page);
    assert.equal((await saveFile(page, 'file1.dat'))?.length, 63);
    // (The browser itself may look for a new sw.js: its update check, not the page.)
    assert.deepEqual(server.asked.slice(asked).filter((p) => p !== '/sw.js'), [], 'the page went to the network while offline');
    noErrors(page);
    await page.close();
  } finally {
    await server.close();
  }
});

test(`sound starts with the first key, click or touch (${LACKS.sound === 'own' ? 'the engine\'s own policy' : 'a phone\'s policy, stubbed'})`, mainChecks, async () => {
  const gestures = { key: (p) => p.down('ShiftLeft').then(() => p.up('ShiftLeft')), click: (p) => p.click('#canvas'), touch: (p) => p.tap('#canvas') };
  for (const [what, gesture] of Object.entries(gestures)) {
    const page = await shared.browser.open(shared.server.url + 'index.html', LACKS.sound === 'stub' ? stubGestureAudio : undefined);
    await loaded(page);
    await page.until(() => window.tessaveril.audioState() !== 'none', 60);
    await frames(page, 100);
    assert.equal(await page.run(() => window.tessaveril.audioState()), 'suspended', `${what}: sound before any gesture`);
    await gesture(page);
    await page.until(() => window.tessaveril.audioState() === 'running', 30).catch(() => assert.fail(`${what}: no sound`));
    noErrors(page);
    await page.close();
  }
});

// The page on 127.0.0.1 in an <iframe> of a page on localhost, another origin (another site),
// the whole frame in the window (a click lands where the player sees the button).
test('embedded in another site\'s page: plays, keeps its storage, takes keys after a click, goes full screen where allowed', async () => {
  const host = await serve();
  const frameAt = shared.server.url + 'index.html';
  const embedder = (allow) => host.url.replace('127.0.0.1', 'localhost') + host.add(`embed-${allow}.html`,
    `<!doctype html><title>A portal</title><link rel="icon" href="data:,"><body style="margin:0"><iframe src="${frameAt}" width="660" height="580" style="border:0" ${allow ? 'allow="fullscreen"' : ''}></iframe>`);
  try {
    const page = await shared.browser.open(embedder(true));
    let frame = await page.inFrame('iframe');
    await loaded(frame);
    assert.equal(await frame.run(() => window.tessaveril.storage), 'lasting');
    const done = await frame.run((b64) => window.tessaveril.importSaves(Uint8Array.from(atob(b64), (c) => c.charCodeAt(0))),
      tar([['savedata/file4.dat', slotFile(2, 7)]]).toString('base64'));
    assert.equal(done.ok, true, done.message);

    // Keys reach the game once the player has clicked into the frame.
    await frame.click('#canvas');
    await press(frame, 'ArrowDown', 4);

    // Full screen from the frame's button.
    await frame.click('#fullscreen');
    await frame.until(() => document.fullscreenElement === document.getElementById('screen'), 30)
      .catch(() => assert.fail('the frame did not go full screen'));
    await frame.run(() => document.exitFullscreen());

    // The portal's page opened again: the frame's storage has the save.
    await page.reload();
    frame = await page.inFrame('iframe');
    await loaded(frame);
    assert.deepEqual(await saveFile(frame, 'file4.dat'), new Uint8Array(slotFile(2, 7)));
    noErrors(page);
    await page.close();

    // A portal that does not allow full screen: the page offers none.
    const plain = await shared.browser.open(embedder(false));
    const inside = await plain.inFrame('iframe');
    await loaded(inside);
    assert.equal(await inside.run(() => document.fullscreenEnabled), false);
    assert.equal(await inside.run(() => document.getElementById('fullscreen').hidden), true, 'a full-screen button that cannot work');
    await plain.close();
  } finally {
    await host.close();
  }
});
