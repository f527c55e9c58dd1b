// Played with the keyboard as a player would: keys typed into the page start a new game, walk,
// jump, strike and save through the pause menu; after a reload the save is there, and the slot
// files equal, byte for byte, those tessaveril-sim writes for the same input (the page's own
// recording of what the game read). Installed and offline: with no network and no HTTP cache
// the service worker's files play and save, and a new version waits for the next start.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import os from 'node:os';
import { PNG } from 'pngjs';
import { WEB_ROOT, browserForTests, frames, openPage, runSim, saveFile, serve, until } from './harness.mjs';

const BITS = { ArrowDown: 0x1, ArrowLeft: 0x2, ArrowRight: 0x4, ArrowUp: 0x8, KeyZ: 0x10, KeyX: 0x20, KeyC: 0x40, Escape: 0x1000 };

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
  await page.close();
});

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
const HOSTED = ['index.html', 'style.css', 'page.js', 'sw.js', 'manifest.webmanifest', 'icons',
  'tessaveril.js', 'tessaveril.wasm', 'tessaveril.wasm.gz', 'tessaveril.data'];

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
