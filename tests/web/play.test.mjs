// Played with the keyboard as a player would: keys typed into the page start a new game, walk,
// jump, strike and save through the pause menu; after a reload the save is there, and the slot
// files equal, byte for byte, those tessaveril-sim writes for the same input (the page's own
// recording of what the game read).
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { browserForTests, frames, openPage, runSim, saveFile, until } from './harness.mjs';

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
