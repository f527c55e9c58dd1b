// Played with the keyboard as a player would: keys typed into the page start a new game, walk,
// jump, strike and save through the pause menu, bind a key and quieten the music in the
// options (what the page plays goes quiet); after a reload the save is there, and the slot
// files equal, byte for byte, those tessaveril-sim writes for the same input (the page's own
// recording of what the game read). Installed and offline: with no network and no HTTP cache
// the service worker's files play and save, and a new version waits for the next start. The
// session's journal: a tab closed or the whole browser killed in play resumes to the runner's
// state for the journal; runs as links, files and recordings play to the runner's state and
// picture; journals the page cannot use are refused with the saves untouched.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import os from 'node:os';
import zlib from 'node:zlib';
import { PNG } from 'pngjs';
import { hostedFiles } from './hosted.mjs';
import { NEW_GAME, WEB_ROOT, browserForTests, frames, goesOnFrom, launch, openPage, pngPixels, runAsScript, runSim, runnerState, saveFile, serve, simFolder, until, withoutSound, writePng } from './harness.mjs';

const BITS = { ArrowDown: 0x1, ArrowLeft: 0x2, ArrowRight: 0x4, ArrowUp: 0x8, KeyZ: 0x10, KeyX: 0x20, KeyC: 0x40, Escape: 0x1000,
  KeyL: 0x4 /* bound to Right in the options */ };

const shared = browserForTests();

// Holds a key until the game has read it for `hold` frames, then lets it go until the game
// reads it released: every press counts once, however loaded the machine. (A press the page
// lost, to a moment without the focus, is made again.)
async function press(page, code, hold = 2) {
  for (let tries = 0; ; tries++) {
    await page.keyboard.down(code);
    try {
      await until(page, (bit) => (window.tessaveril.pad & bit) !== 0, 10, BITS[code]);
      break;
    } catch (e) {
      await page.keyboard.up(code);
      if (tries === 5) throw e;
    }
  }
  await frames(page, hold);
  await page.keyboard.up(code);
  await until(page, (bit) => (window.tessaveril.pad & bit) === 0, 60, BITS[code]);
}

test('keys play a new game and save it, and the save outlives a reload', async () => {
  const page = await openPage(shared.browser, shared.server.url + 'index.html?record');
  await until(page, () => window.tessaveril.firstPictureAt !== null, 120);
  await frames(page, 300); // the loading screen
  // The title: splash, GAME MODE, the first slot, NORMAL.
  for (let i = 0; i < 4; i++) await press(page, 'KeyX');
  await frames(page, 400); // the caption, then the map's entry fade
  await press(page, 'ArrowRight', 60);
  await press(page, 'KeyX', 20); // a jump
  await frames(page, 100);
  await press(page, 'KeyZ', 20); // a strike
  await frames(page, 150); // on the ground again, the strike over: she may pause
  await optionsBindL(page);
  await optionsQuietenTheMusic(page);
  const scrolled = await page.evaluate(() => window.scrollY + document.scrollingElement.scrollTop);
  assert.equal(scrolled, 0, 'the keys scrolled the page');
  // The pause menu's EXIT saves and returns to the title; Escape there ends the game.
  await press(page, 'Escape');
  await frames(page, 30);
  await press(page, 'ArrowDown');
  await press(page, 'KeyX');
  await frames(page, 100);
  await page.keyboard.down('Escape');
  await until(page, () => window.tessaveril.done === true, 60);
  await page.keyboard.up('Escape');

  const played = { file: await saveFile(page, 'file1.dat'), summary: await saveFile(page, 'start1.dat') };
  assert.ok(played.file && played.file.length === 63, 'no game saved in slot 1');
  const recording = await page.evaluate(() => window.tessaveril.recording());
  assert.match(recording, /right/);
  assert.deepEqual(page.errors, []);

  // The same input through the native runner saves the same bytes.
  const sim = runSim(recording);
  assert.deepEqual(played.file, new Uint8Array(fs.readFileSync(path.join(sim, 'savedata', 'file1.dat'))));
  assert.deepEqual(played.summary, new Uint8Array(fs.readFileSync(path.join(sim, 'savedata', 'start1.dat'))));
  fs.rmSync(sim, { recursive: true, force: true });

  // After a reload the browser's storage gives the save back.
  await page.goto(shared.server.url);
  await until(page, () => window.tessaveril.firstPictureAt !== null, 60);
  assert.deepEqual(await saveFile(page, 'file1.dat'), played.file);
  assert.deepEqual(await saveFile(page, 'start1.dat'), played.summary);
  assert.equal(await page.evaluate(() => window.tessaveril.storage), 'lasting');
  // The key bound in the options is in the settings file, and bound again after the reload.
  const settings = await page.evaluate(() => FS.readFile('/player/tessaveril.conf', { encoding: 'utf8' }));
  assert.match(settings, /\nkey_right = Right, Keypad 6, L\n/);
  assert.match(settings, /\nmusic_volume = 20\n/);
  await frames(page, 300);
  await press(page, 'KeyL');
  await page.close();
});

// Keys typed one after another, as a player would in a menu.
async function typeKeys(page, keys) {
  for (const key of keys) {
    await page.keyboard.press(key);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// The options opened over play: no frame runs while they are open, the Escape that closes them
// does not reach the game, and L bound to Right in them walks her.
async function optionsBindL(page) {
  await typeKeys(page, ['F1']);
  await until(page, () => window.tessaveril.optionsOpen, 10);
  const opened = await page.evaluate(() => [window.tessaveril.frames, JSON.stringify(window.tessaveril.state())]);
  await new Promise((resolve) => setTimeout(resolve, 500));
  const later = await page.evaluate(() => [window.tessaveril.frames, JSON.stringify(window.tessaveril.state())]);
  assert.deepEqual(later, opened, 'the game ran while the options were open');
  await typeKeys(page, ['ArrowDown', 'ArrowRight', 'ArrowRight', 'ArrowRight', 'Enter', 'KeyL', 'Escape']);
  await until(page, () => !window.tessaveril.optionsOpen, 10);
  await frames(page, 20);
  assert.equal(await page.evaluate(() => window.tessaveril.state().menuState), 0, 'the Escape that closed the options paused');
  const x0 = await page.evaluate(() => window.tessaveril.state().heroX + window.tessaveril.state().cameraX);
  await press(page, 'KeyL', 60);
  const x1 = await page.evaluate(() => window.tessaveril.state().heroX + window.tessaveril.state().cameraX);
  assert.ok(x1 > x0 + 16, `L did not walk her right (${x0} to ${x1})`);
  await frames(page, 150);
}

// The music's volume moved down to nothing on the Sound page of the options: what the page
// plays goes quiet. Then left at 20.
async function optionsQuietenTheMusic(page) {
  await until(page, () => window.tessaveril.audioState() === 'running', 30);
  await page.evaluate(() => window.tessaveril.soundLevel()); // starts listening
  await typeKeys(page, ['F1', 'Tab']);
  await until(page, () => window.tessaveril.optionsOpen, 10);
  await until(page, () => window.tessaveril.soundLevel() > -50, 10).catch(async () => {
    assert.fail(`the music is not there (${await page.evaluate(() => window.tessaveril.soundLevel())} dB)`);
  });
  await typeKeys(page, Array(20).fill('ArrowLeft'));
  await until(page, () => window.tessaveril.soundLevel() < -80, 10).catch(async () => {
    assert.fail(`the music still sounds at volume 0 (${await page.evaluate(() => window.tessaveril.soundLevel())} dB)`);
  });
  await typeKeys(page, ['ArrowRight', 'ArrowRight', 'ArrowRight', 'ArrowRight', 'Escape']);
  await until(page, () => !window.tessaveril.optionsOpen, 10);
}

// From the title into play with the keys, then the pause menu's EXIT, which saves slot 1 and
// goes back to the title.
async function playAndSave(page) {
  await frames(page, 300);
  for (let i = 0; i < 4; i++) await press(page, 'KeyX');
  await frames(page, 400);
  await press(page, 'ArrowRight', 60);
  await frames(page, 150);
  await press(page, 'Escape');
  await frames(page, 30);
  await press(page, 'ArrowDown');
  await press(page, 'KeyX');
  await until(page, async () => {
    const file = '/player/savedata/file1.dat';
    return FS.analyzePath(file).exists;
  }, 60);
}

// The files to host (README.md, "The web version").
const HOSTED = hostedFiles();

const registration = (page) => page.evaluate(async () => {
  const r = await navigator.serviceWorker.getRegistration();
  return { active: r?.active?.state ?? null, waiting: r?.waiting?.state ?? null, controlled: !!navigator.serviceWorker.controller };
});

test('installable; plays offline once loaded; a new version waits for the next start', async () => {
  // The page served from a copy of the files the README lists for hosting, which the test
  // later turns into another version.
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'tess-page-'));
  for (const name of HOSTED) fs.cpSync(path.join(WEB_ROOT, name), path.join(root, name), { recursive: true });
  const server = await serve(root);
  try {
    const version = fs.readFileSync(path.join(WEB_ROOT, 'version.txt'), 'utf8').trim();
    const page = await openPage(shared.browser, server.url);
    await until(page, () => window.tessaveril.firstPictureAt !== null, 120);
    assert.equal(await page.evaluate(() => window.tessaveril.version), version);
    const cdp = await page.createCDPSession();
    assert.deepEqual((await cdp.send('Page.getInstallabilityErrors')).installabilityErrors, []);
    // The manifest's icons are there, of the sizes it names.
    const manifest = JSON.parse(fs.readFileSync(path.join(root, 'manifest.webmanifest'), 'utf8'));
    assert.equal(manifest.display, 'fullscreen');
    assert.deepEqual(manifest.icons.map((i) => i.sizes).sort(), ['192x192', '512x512']);
    for (const icon of manifest.icons) {
      const png = PNG.sync.read(fs.readFileSync(path.join(root, icon.src)));
      assert.equal(`${png.width}x${png.height}`, icon.sizes, icon.src);
    }
    await until(page, async () => (await navigator.serviceWorker.getRegistration())?.active?.state === 'activated', 120);

    // No HTTP cache and no network: only the service worker can answer. A game is played and saved.
    await cdp.send('Network.clearBrowserCache');
    await page.setOfflineMode(true);
    server.offline = true;
    const before = server.asked.length;
    await page.reload();
    await until(page, () => window.tessaveril.firstPictureAt !== null, 120);
    assert.equal((await registration(page)).controlled, true);
    await playAndSave(page);
    // (The browser itself may look for a new sw.js: that is its update check, not the page.)
    assert.deepEqual(server.asked.slice(before).filter((p) => p !== '/sw.js'), [], 'the page went to the network while offline');
    const saved = await saveFile(page, 'file1.dat');
    assert.equal(saved.length, 63);

    // A new version on the server while the game runs.
    await page.setOfflineMode(false);
    server.offline = false;
    const next = 'f'.repeat(version.length);
    for (const name of ['index.html', 'sw.js']) {
      const file = path.join(root, name);
      fs.writeFileSync(file, fs.readFileSync(file, 'utf8').replaceAll(version, next));
    }
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
    await until(page, async () => (await navigator.serviceWorker.getRegistration())?.waiting?.state === 'installed', 120);
    // The open game goes on with its own version.
    await press(page, 'ArrowDown', 30);
    assert.equal(await page.evaluate(() => window.tessaveril.version), version);
    assert.equal(await page.evaluate(() => window.tessaveril.done), false);

    // The next start of the page runs the new version; the saves are the same.
    const again = await openPage(shared.browser, server.url);
    await until(again, (v) => window.tessaveril.version === v && window.tessaveril.firstPictureAt !== null, 120, next);
    assert.deepEqual(await saveFile(again, 'file1.dat'), saved);
    assert.deepEqual(await registration(again), { active: 'activated', waiting: null, controlled: true });
    // ... while the first page, brought to the front again, still plays the old one.
    await page.bringToFront();
    await press(page, 'ArrowUp', 30);
    assert.equal(await page.evaluate(() => window.tessaveril.version), version);
    assert.deepEqual(page.errors, []);
    assert.deepEqual(again.errors, []);
    await again.close();
    await page.close();
  } finally {
    await server.close();
    fs.rmSync(root, { recursive: true, force: true });
  }
});




const lastDump = (out) => JSON.parse(out.trim().split('\n').pop());

// The canvas's pixels, RGBA.
const canvasPixels = async (page) => Uint8Array.from(Buffer.from(await page.evaluate(() => {
  const c = document.getElementById('canvas');
  const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
  let t = '';
  for (let i = 0; i < d.length; i += 0x8000) t += String.fromCharCode(...d.subarray(i, i + 0x8000));
  return btoa(t);
}), 'base64'));


test('a tab closed in play resumes to the frame; Discard and a run as a link', async () => {
  // Play by keys until the journal in the storage holds a walk in play, then close the tab.
  let page = await openPage(shared.browser, shared.server.url + 'index.html');
  await until(page, () => window.tessaveril.firstPictureAt !== null, 120);
  await until(page, () => window.tessaveril.state().screen === 'title', 60);
  while ((await page.evaluate(() => window.tessaveril.state().screen)) === 'title') await press(page, 'KeyX');
  await until(page, () => window.tessaveril.state().screen === 'play', 60);
  await frames(page, 200); // the map's entry fade
  await press(page, 'ArrowRight', 80);
  await press(page, 'KeyX', 20);
  await press(page, 'KeyZ', 20);
  await until(page, async () => {
    const j = await window.tessaveril.storedJournal();
    return j && j.open && /right\n[^]* x\n[^]* z\n/.test(j.run);
  }, 60);
  const saves = {};
  for (const name of ['file1.dat', 'start1.dat', 'sys.dat']) saves[name] = await saveFile(page, name);
  const closed = await page.evaluate(async () => (await window.tessaveril.storedJournal()).run);
  assert.deepEqual(page.errors, []);
  await page.close();

  // Opened again: Resume, then the state is the runner's for the resumed journal at this frame.
  page = await openPage(shared.browser, shared.server.url + 'index.html');
  await page.waitForSelector('#journal-resume', { visible: true, timeout: 60000 });
  assert.match(await page.$eval('#journal-resume', (b) => b.textContent), /Resume/);
  await page.click('#journal-resume');
  await until(page, () => window.Module && Module.calledRun && Module._WebHandedOver() === 1, 120);
  const [state, journal] = await page.evaluate(() => [window.tessaveril.state(), window.tessaveril.journal()]);
  assert.ok(goesOnFrom(journal, closed), 'the resumed journal does not go on from the closed one');
  assert.deepEqual(withoutSound(state), withoutSound(runnerState(journal)));
  // Play goes on.
  const x0 = state.heroX + state.cameraX;
  await page.keyboard.down('ArrowRight');
  await until(page, (bit) => (window.tessaveril.pad & bit) !== 0, 10, BITS.ArrowRight);
  await frames(page, 40);
  const after = await page.evaluate(() => window.tessaveril.state());
  assert.ok(after.heroX + after.cameraX > x0, 'she does not walk after the resume');

  // The run so far as a link, made while she walks, opened in a fresh profile: it plays to the
  // state it was made at. Watched at 4x, a turn of the page runs many passes, so the run's last
  // frame is seldom the last pass of its turn.
  const [link, sharedState, sharedRun] = await page.evaluate(async () => {
    const s = window.tessaveril.state();
    const run = window.tessaveril.journal();
    return [await window.tessaveril.shareLink(), s, run];
  });
  await page.keyboard.up('ArrowRight');
  console.log(`# a link of ${sharedState.frameCount} play frames: ${link.length} characters`);
  const fresh = await shared.browser.createBrowserContext();
  const watched = await openPage(fresh, link);
  await until(watched, () => window.Module && Module.calledRun, 120);
  await watched.evaluate(() => Module._WebSpeed(4));
  await until(watched, () => window.tessaveril.done === true, 180);
  assert.equal(await watched.evaluate(() => window.tessaveril.storage), 'none');
  assert.deepEqual(withoutSound(await watched.evaluate(() => window.tessaveril.state())), withoutSound(sharedState));
  assert.deepEqual(watched.errors, []);
  // Its last picture is the runner's for the same run.
  const picture = await canvasPixels(watched);
  const shotRun = runAsScript(sharedRun, 'shot last.png\n');
  if (!Buffer.from(picture).equals(Buffer.from(pngPixels(path.join(shotRun.dir, 'last.png'))))) {
    writePng(path.join(shotRun.dir, 'watched.png'), picture);
    assert.fail(`the watched run's last picture differs from the runner's (both kept in ${shotRun.dir})`);
  }
  fs.rmSync(shotRun.dir, { recursive: true, force: true });

  // Refused links: altered, cut short, of another version. Nothing runs.
  const payload = link.slice(link.indexOf('#run=') + 5);
  const flip = (s, at) => s.slice(0, at) + (s[at] === 'A' ? 'B' : 'A') + s.slice(at + 1);
  const foreign = await watched.evaluate(async (run) => {
    const packed = new Blob([run.replace(/^build .*$/m, 'build 0.0.0')]).stream().pipeThrough(new CompressionStream('deflate-raw'));
    const bytes = new Uint8Array(await new Response(packed).arrayBuffer());
    return btoa(String.fromCharCode(...bytes)).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  }, journal);
  for (const [what, bad, why] of [
    ['altered', flip(payload, Math.floor(payload.length / 2)), /damaged|cannot be played/],
    ['cut short', payload.slice(0, Math.floor(payload.length / 2)), /damaged|cut short/],
    ['another version', foreign, /version 0\.0\.0.*version 1/],
    ['not base64', 'a%20b', /damaged/],
  ]) {
    const refused = await openPage(fresh, shared.server.url + 'index.html#run=' + bad);
    await until(refused, () => !document.getElementById('ended').hidden, 60);
    assert.match(await refused.$eval('#ended-text', (e) => e.textContent), why, what);
    assert.equal(await refused.evaluate(() => window.tessaveril.frames), 0, `${what}: the game ran`);
    await refused.close();
  }

  // A desktop recording (the input alone, no files of its own) through "Open run": it plays
  // from a new player's files, as the runner plays it in a new folder, to the runner's state.
  const recDir = simFolder();
  fs.writeFileSync(path.join(recDir, 'walk.txt'), NEW_GAME + '200 -\n60 right\n20 z\n40 -\n');
  const recorded = spawnSync(process.env.TESS_SIM, ['--record', 'record.txt', 'walk.txt'], { cwd: recDir, encoding: 'utf8', timeout: 300000 });
  assert.equal(recorded.status, 0, recorded.stderr);
  const record = path.join(recDir, 'record.txt');
  const newPlayer = simFolder();
  fs.writeFileSync(path.join(newPlayer, 'played.txt'), fs.readFileSync(record, 'utf8') + 'dump\n');
  const played = spawnSync(process.env.TESS_SIM, ['played.txt'], { cwd: newPlayer, encoding: 'utf8', timeout: 300000 });
  assert.equal(played.status, 0, played.stderr);
  const recordState = lastDump(played.stdout);
  fs.rmSync(newPlayer, { recursive: true, force: true });
  const opener = await openPage(fresh, shared.server.url + 'index.html');
  await until(opener, () => window.tessaveril.firstPictureAt !== null, 120);
  const openRun = await opener.$('input[type=file][accept*=".run"]');
  await Promise.all([opener.waitForNavigation(), openRun.uploadFile(record)]);
  await until(opener, () => window.tessaveril.done === true, 180);
  assert.match(await opener.$eval('#note', (e) => e.textContent), /recording.*new player/);
  assert.equal(await opener.evaluate(() => window.tessaveril.storage), 'none');
  assert.deepEqual(withoutSound(await opener.evaluate(() => window.tessaveril.state())), withoutSound(recordState));
  assert.deepEqual(opener.errors, []);
  await opener.close();
  fs.rmSync(recDir, { recursive: true, force: true });
  await fresh.close();

  // Closed in play again, then Discard: the saves as they were, the journal gone.
  await until(page, async () => (await window.tessaveril.storedJournal()).open, 60);
  await page.close();
  page = await openPage(shared.browser, shared.server.url + 'index.html');
  await page.waitForSelector('#journal-discard', { visible: true, timeout: 60000 });
  await page.click('#journal-discard');
  await until(page, () => window.tessaveril.firstPictureAt !== null, 120);
  for (const name of Object.keys(saves)) assert.deepEqual(await saveFile(page, name), saves[name], name);
  assert.deepEqual(page.errors, []);
  await page.close();
});

// A save in slot 1 on map 2, on the gate to map 3, with the experience of a level-up due: the
// game continued from it levels her up on its first frame of play.
function slotNearGate() {
  const bytes = Buffer.alloc(63);
  bytes[0] = 2; // the map
  // HP, max HP, MP, max MP, AGI, STR, INT, DEX, VIT, LUK, level, experience (level 2 needs 50),
  // status points, and the entry point at the gate to map 3.
  [600, 600, 208, 208, 1, 1, 1, 1, 1, 1, 1, 50, 0, 5968, 296].forEach((v, i) => bytes.writeInt32LE(v, 1 + 4 * i));
  bytes[61] = 2; // NORMAL
  return bytes;
}

// What "Download run" saves, at the frame of the click, with the state of that frame.
async function downloadRun(browser, page, folder) {
  const cdp = await browser.target().createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder, eventsEnabled: true });
  const file = path.join(folder, 'tessaveril-run.txt');
  const [state, run] = await page.evaluate(() => {
    const s = window.tessaveril.state();
    const j = window.tessaveril.journal();
    [...document.querySelectorAll('#buttons button')].find((b) => b.textContent === 'Download run').click();
    return [s, j];
  });
  for (let tries = 0; !fs.existsSync(file) || fs.readFileSync(file, 'utf8') !== run; tries++) {
    assert.ok(tries < 600, 'the run was not downloaded');
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  return { state, run, file };
}

test('a session with a level-up and a warp, the browser killed, resumes; its run replays on the desktop; foreign and damaged journals refused', async () => {
  // A profile folder the browsers share, as one browser started again would.
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tess-chromium-'));
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'tess-journal-'));
  let browser = await launch(profile);
  try {
    // The saves imported through the page's button: the page starts again from them.
    let page = await openPage(browser, shared.server.url + 'index.html');
    await until(page, () => window.tessaveril.firstPictureAt !== null, 120);
    await until(page, () => window.tessaveril.state().screen === 'title', 60);
    fs.mkdirSync(path.join(work, 'savedata'));
    fs.writeFileSync(path.join(work, 'savedata', 'file1.dat'), slotNearGate());
    fs.writeFileSync(path.join(work, 'savedata', 'start1.dat'), Buffer.from([2, 1, 0, 0, 0]));
    const tar = spawnSync('tar', ['cf', path.join(work, 'saves.tar'), '-C', work, 'savedata/file1.dat', 'savedata/start1.dat']);
    assert.equal(tar.status, 0, String(tar.stderr));
    const importButton = await page.$('#import-file');
    await Promise.all([page.waitForNavigation(), importButton.uploadFile(path.join(work, 'saves.tar'))]);
    await until(page, () => window.tessaveril.firstPictureAt !== null, 120);
    await until(page, () => window.tessaveril.state().screen === 'title', 60);
    assert.match(await page.$eval('#note', (e) => e.textContent), /Imported file1\.dat, start1\.dat/);
    assert.match(await page.evaluate(() => window.tessaveril.journal()), new RegExp('file file1.dat 63 ' + slotNearGate().toString('hex')));

    // Slot 1 continued by keys: the level-up's status window, a point spent, EXIT; the gate.
    while ((await page.evaluate(() => window.tessaveril.state().screen)) === 'title') await press(page, 'KeyX');
    await until(page, () => window.tessaveril.state().screen === 'play' && window.tessaveril.state().menuState === 2, 60);
    assert.equal(await page.evaluate(() => window.tessaveril.state().heroLevel), 2);
    await press(page, 'KeyX');
    while ((await page.evaluate(() => window.tessaveril.state().menuState)) === 2) {
      const cursor = await page.evaluate(() => window.tessaveril.state().menuCursor);
      await press(page, cursor === 6 ? 'KeyX' : 'ArrowUp'); // EXIT is the last row
    }
    await press(page, 'ArrowUp', 10);
    await until(page, () => window.tessaveril.state().mapId === 3, 60);
    await frames(page, 200); // the map's entry fade
    await press(page, 'ArrowLeft', 60);
    const played = await page.evaluate(() => window.tessaveril.journal());
    for (let tries = 0; !goesOnFrom(await page.evaluate(async () => (await window.tessaveril.storedJournal()).run), played); tries++) {
      assert.ok(tries < 300, 'the journal in the storage never held the walk on map 3');
      await frames(page, 20);
    }
    const saves = {};
    for (const name of ['file1.dat', 'start1.dat', 'sys.dat']) saves[name] = await saveFile(page, name);
    assert.deepEqual(page.errors, []);

    // The browser killed without warning, then started again on the same profile: Resume gives
    // the runner's state for the resumed journal, on map 3 at level 2, and play goes on.
    const killed = browser.process();
    killed.kill('SIGKILL');
    if (killed.exitCode === null && killed.signalCode === null) await new Promise((resolve) => killed.once('exit', resolve));
    browser = await launch(profile);
    page = await openPage(browser, shared.server.url + 'index.html');
    await page.waitForSelector('#journal-resume', { visible: true, timeout: 60000 });
    await page.click('#journal-resume');
    await until(page, () => window.Module && Module.calledRun && Module._WebHandedOver() === 1, 120);
    const [state, journal] = await page.evaluate(() => [window.tessaveril.state(), window.tessaveril.journal()]);
    assert.ok(goesOnFrom(journal, played), 'the resumed journal does not go on from the one the browser kept');
    assert.deepEqual(withoutSound(state), withoutSound(runnerState(journal)));
    assert.equal(state.mapId, 3);
    assert.equal(state.heroLevel, 2);
    const x0 = state.heroX + state.cameraX;
    await press(page, 'ArrowRight', 40);
    const after = await page.evaluate(() => window.tessaveril.state());
    assert.ok(after.heroX + after.cameraX > x0, 'she does not walk after the resume');

    // Left through the pause menu's EXIT (which saves), then "Download run": the desktop
    // runner plays the file to the page's state and writes the page's save files.
    await press(page, 'Escape');
    await frames(page, 30);
    await press(page, 'ArrowDown');
    await press(page, 'KeyX');
    await until(page, () => window.tessaveril.state().screen === 'title', 60);
    const downloaded = await downloadRun(browser, page, work);
    const desktop = runAsScript(fs.readFileSync(downloaded.file, 'utf8'), 'dump\n');
    assert.deepEqual(withoutSound(lastDump(desktop.out)), withoutSound(downloaded.state));
    for (const name of ['file1.dat', 'start1.dat', 'sys.dat']) {
      assert.deepEqual(new Uint8Array(fs.readFileSync(path.join(desktop.dir, 'savedata', name))), await saveFile(page, name), name);
    }
    assert.notDeepEqual(await saveFile(page, 'file1.dat'), saves['file1.dat'], 'leaving play saved nothing');
    fs.rmSync(desktop.dir, { recursive: true, force: true });
    await until(page, async () => (await window.tessaveril.storedJournal()).open === false, 30); // leaving play closes it
    assert.deepEqual(page.errors, []);

    // Journals the page cannot resume, left open in the storage: another version's and a
    // damaged one. Each is refused with a note naming why, the saves byte for byte as they
    // were, and kept for export.
    for (const name of Object.keys(saves)) saves[name] = await saveFile(page, name);
    const run = downloaded.run;
    const sealed = (body) => body + `end ${zlib.crc32(body).toString(16).padStart(8, '0')}\n`;
    for (const [what, bad, why] of [
      ['another version', sealed(run.slice(0, run.lastIndexOf('end ')).replace(/^build .*$/m, 'build 0.0.0')), /version 0\.0\.0/],
      ['damaged', run.replace(/^(file sys\.dat \d+ )(.)/m, (m, head, c) => head + (c === '0' ? '1' : '0')), /damaged/],
      // Played to its end, where slot 1 is not as that session left it (saved since).
      ['saves changed since', played, /file1\.dat.*not as the session left it/],
    ]) {
      // Put in the storage before the page's scripts run (a page leaving writes its own).
      const put = await page.evaluateOnNewDocument((r) => localStorage.setItem('tessaveril.journal', JSON.stringify({ run: r, open: true, at: Date.now() })), bad);
      await page.reload();
      await page.removeScriptToEvaluateOnNewDocument(put.identifier);
      await page.waitForSelector('#journal-resume', { visible: true, timeout: 60000 });
      await page.click('#journal-resume');
      await until(page, () => window.tessaveril.done === true, 120);
      assert.match(await page.$eval('#ended-text', (e) => e.textContent), why, what);
      assert.match(await page.$eval('#ended-text', (e) => e.textContent), /^Not resumed: .*saves are as they were/, what);
      await page.waitForSelector('#journal-export', { visible: true });
      assert.equal((await page.evaluate(() => window.tessaveril.refusedJournal())).run, bad, what);
      for (const name of Object.keys(saves)) assert.deepEqual(await saveFile(page, name), saves[name], `${what}: ${name}`);
      fs.rmSync(path.join(work, 'tessaveril-journal.txt'), { force: true });
      await page.click('#journal-export');
      const exported = path.join(work, 'tessaveril-journal.txt');
      for (let tries = 0; !fs.existsSync(exported) || fs.readFileSync(exported, 'utf8') !== bad; tries++) {
        assert.ok(tries < 600, `${what}: the journal was not offered for export`);
        await new Promise((resolve) => setTimeout(resolve, 100));
      }
    }
    await page.close();
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
    fs.rmSync(work, { recursive: true, force: true });
  }
});

// The play aids by their keys: F5 keeps a state (and says so over the picture), Backspace held
// goes back through play, F9 loads the state again; the session's journal, cut where play went
// back and carried over by the load, replays on the desktop to exactly the state the player
// then sees, and says which aids were used.
test('play aids: rewind and quick states by their keys; the journal replays to the state seen', async () => {
  const page = await openPage(shared.browser, shared.server.url + 'index.html');
  await until(page, () => window.tessaveril.firstPictureAt !== null, 120);
  await until(page, () => window.tessaveril.state().screen === 'title', 60);
  while ((await page.evaluate(() => window.tessaveril.state().screen)) === 'title') await press(page, 'KeyX');
  await until(page, () => window.tessaveril.state().screen === 'play', 60);
  await frames(page, 200); // the map's entry fade
  await press(page, 'ArrowRight', 60);
  const frameCount = () => page.evaluate(() => window.tessaveril.state().frameCount);
  const hold = async (code, count) => {
    await page.keyboard.down(code);
    await frames(page, count);
    await page.keyboard.up(code);
    await frames(page, 2);
  };
  const beforeF5 = await frameCount();
  await hold('F5', 2);
  const afterF5 = await frameCount();
  // It says so at the top of the picture, in a canvas of its own laid over the game's.
  await until(page, () => [...document.querySelectorAll('#screen > canvas.aid-note')].some((note) => {
    const at = note.getBoundingClientRect(), game = document.getElementById('canvas').getBoundingClientRect();
    return !note.hidden && at.width > 0 && at.top > game.top && at.bottom < game.top + game.height / 4;
  }), 10);
  await press(page, 'ArrowRight', 150);
  const walked = await frameCount();
  await hold('Backspace', 100);
  assert.ok(await frameCount() < walked - 50, 'Backspace held did not go back');
  await hold('F9', 2);
  // The state kept lies between the two readings around F5; a few frames have run since F9.
  const loaded = await frameCount();
  assert.ok(loaded >= beforeF5 && loaded <= afterF5 + 20, `F9 loaded frame ${loaded}, F5 came between frames ${beforeF5} and ${afterF5}`);

  // P stops the clock: no frame runs while it is stopped, each . runs one, P starts it again.
  const wait = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
  await page.keyboard.press('KeyP');
  await until(page, () => /\naids .*pauses 1\n/.test(window.tessaveril.journal()), 10);
  const stopped = await frameCount();
  await wait(300);
  assert.equal(await frameCount(), stopped, 'frames ran while the clock was stopped');
  await page.keyboard.press('Period');
  await until(page, (n) => window.tessaveril.state().frameCount > n, 10, stopped);
  await wait(300);
  assert.equal(await frameCount(), stopped + 1, '. did not run exactly one frame');
  await page.keyboard.press('KeyP');
  await frames(page, 20);
  assert.ok(await frameCount() > stopped + 1, 'P did not start the clock again');

  // The page's clock stopped, what the player sees is what the journal replays to.
  await page.evaluate(() => Module._WebSpeed(0));
  await new Promise((resolve) => setTimeout(resolve, 300));
  const [state, journal] = await page.evaluate(() => [window.tessaveril.state(), window.tessaveril.journal()]);
  assert.match(journal, /\naids rewind 1 loads 1 pauses 1\n/);
  assert.deepEqual(withoutSound(state), withoutSound(runnerState(journal)));
  assert.deepEqual(page.errors, []);
  await page.close();
});
