// The page as a player and a checker from outside see it: it loads without a console error and
// shows its title; a runner script played in the page (index.html?replay=FILE) puts on the canvas,
// shot for shot, the very pixels tessaveril-sim writes for the same script, and leaves the same
// save; and the game runs 200 frames a second by the page's clock, making up stalls.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import os from 'node:os';
import { NEW_GAME, SHOTS, SHOT_SCRIPT, WEB_ROOT, browserForTests, frames, openPage, pngPixels, runSim, saveFile, serve, until, writePng } from './harness.mjs';


const shared = browserForTests();

// The script's shots in the page, each the runner's byte for byte; a picture of any that is not
// is kept in the runner's folder.
async function sameShots(page, sim) {
  const pictures = [];
  for (const name of SHOTS) {
    const canvas = await page.evaluate((n) => {
      const p = window.tessaveril.shots[n];
      return p ? Array.from(p) : null;
    }, name);
    assert.ok(canvas, `${name} was not shot in the page`);
    const drawn = Uint8Array.from(canvas);
    const expected = pngPixels(path.join(sim, name));
    if (Buffer.compare(Buffer.from(drawn), Buffer.from(expected)) !== 0) {
      writePng(path.join(sim, 'page-' + name), drawn);
      assert.fail(`${name}: the canvas differs from the runner's shot (both kept in ${sim})`);
    }
    pictures.push(Buffer.from(drawn));
  }
  return pictures;
}

test('a replay draws on the canvas what the runner draws, and saves the same', async () => {
  const sim = runSim(SHOT_SCRIPT);
  const page = await openPage(shared.browser, shared.server.url + 'index.html?replay=' + shared.server.add('shots.txt', SHOT_SCRIPT));
  await until(page, () => window.tessaveril.done === true, 180);

  assert.equal(await page.title(), 'Tessaveril');
  assert.equal(await page.evaluate(() => window.tessaveril.status), 0);
  const size = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
  assert.deepEqual(size, [640, 480]);
  const pictures = await sameShots(page, sim);
  // Six different pictures, none of them one colour.
  for (let i = 0; i < pictures.length; i++) {
    const first = pictures[i].readUInt32LE(0);
    assert.ok(pictures[i].some((_, at) => at % 4 === 0 && pictures[i].readUInt32LE(at) !== first), `${SHOTS[i]} is blank`);
    for (let j = 0; j < i; j++) assert.notDeepEqual(pictures[i], pictures[j], `${SHOTS[i]} equals ${SHOTS[j]}`);
  }
  // The script's end saved the game, byte for byte as the runner does.
  for (const name of ['file1.dat', 'start1.dat', 'sys.dat']) {
    assert.deepEqual(await saveFile(page, name), new Uint8Array(fs.readFileSync(path.join(sim, 'savedata', name))), name);
  }
  assert.deepEqual(page.errors, []);
  fs.rmSync(sim, { recursive: true, force: true });
  await page.close();
});

test('over a slow link the game waits for the files it draws, with the loading bar, and shows the same pictures', async () => {
  // The data set's stream held back: the loading screen plays from the first pack, and the title's
  // first picture waits for its files; then the stream comes at 1 MB a second, the rest of the
  // script waiting wherever it gets ahead of it.
  const sim = runSim(SHOT_SCRIPT);
  const server = await serve();
  const release = server.slow('/tessaveril.stream.data', 1e6);
  try {
    const page = await openPage(shared.browser, server.url + 'index.html?replay=' + server.add('shots.txt', SHOT_SCRIPT));
    await until(page, () => window.tessaveril.waiting, 60);
    const held = await page.evaluate(() => ({
      screen: tessaveril.state().screen, shown: Object.keys(tessaveril.shownAt), bar: !document.getElementById('loading').hidden,
    }));
    assert.deepEqual(held, { screen: 'title', shown: ['loading'], bar: true }, 'the title waits for its pictures with the loading bar');
    const frozen = await page.evaluate(() => tessaveril.frames);
    await new Promise((resolve) => setTimeout(resolve, 300));
    assert.equal(await page.evaluate(() => tessaveril.frames), frozen, 'the game stands still while it waits');
    release();
    await until(page, () => window.tessaveril.done === true, 180);
    assert.equal(await page.evaluate(() => window.tessaveril.status), 0);
    await sameShots(page, sim);
    assert.ok(await page.evaluate(() => tessaveril.waits) >= 2, 'the game waited only once');
    assert.deepEqual(page.errors, []);
    await page.close();
  } finally {
    release();
    await server.close();
    fs.rmSync(sim, { recursive: true, force: true });
  }
});

test('the page refuses a replay from outside its folder', async () => {
  for (const bad of ['http://example.com/x.txt', '//example.com/x.txt', '/etc/passwd', '../x.txt', 'a/../../x.txt']) {
    const page = await openPage(shared.browser, shared.server.url + 'index.html?replay=' + encodeURIComponent(bad));
    await until(page, () => !document.getElementById('ended').hidden, 30);
    assert.match(await page.$eval('#ended-text', (e) => e.textContent), /not a file inside the page/, bad);
    assert.equal(await page.evaluate(() => window.Module === undefined), true, `${bad}: the game started`);
    await page.close();
  }
});

// The files as a server gives them when it ignores ?v= and holds another build's: index.html
// naming a code hash that tessaveril.wasm does not have, or a data set's stream of another build
// (its first line's mark not the one the first pack names).
const FOREIGN = [
  ['code', 'index.html', (text) => {
    assert.match(text.toString(), /data-code="[0-9a-f]{64}"/);
    return text.toString().replace(/data-code="[0-9a-f]{64}"/, `data-code="${'0'.repeat(64)}"`);
  }],
  ['data set', 'tessaveril.stream.data', (bytes) => {
    assert.match(bytes.subarray(0, 35).toString(), /^tessaveril stream [0-9a-f]{16}\n$/);
    return Buffer.concat([Buffer.from('tessaveril stream ' + '0'.repeat(16) + '\n'), bytes.subarray(35)]);
  }],
];

test('the page runs no code or data but its own: another version\'s is loaded once more, then refused', async () => {
  for (const [what, file, change] of FOREIGN) {
    const root = fs.mkdtempSync(path.join(os.tmpdir(), 'tess-foreign-'));
    for (const name of fs.readdirSync(WEB_ROOT)) {
      if (name !== file) fs.symlinkSync(path.join(WEB_ROOT, name), path.join(root, name));
    }
    fs.writeFileSync(path.join(root, file), change(fs.readFileSync(path.join(WEB_ROOT, file))));
    const server = await serve(root);
    try {
      const page = await openPage(shared.browser, server.url + 'index.html');
      let loads = 0;
      page.on('load', () => { loads += 1; });
      await until(page, () => !document.getElementById('ended').hidden, 60);
      assert.match(await page.$eval('#ended-text', (e) => e.textContent), /another version/, what);
      assert.equal(loads, 1, `${what}: the page was not loaded once more`);
      if (what === 'code') assert.equal(await page.evaluate(() => window.tessaveril.frames), 0, 'the code of another version ran');
      else assert.equal(await page.evaluate(() => window.tessaveril.shownAt.title), undefined, 'a game began on another version\'s data');
      await page.close();
    } finally {
      await server.close();
      fs.rmSync(root, { recursive: true, force: true });
    }
  }
});

// The page's clock and its animation frames, in the test's hands: each turn moves the clock on
// and hands out the animation frame the game waits for, so what the game makes of the clock is
// checked the same on a machine however busy (the rate a real display gives: tests/web/bench.mjs).
function testClock() {
  let now = 0;
  let waiting = [];
  let hidden = false;
  performance.now = () => now;
  window.requestAnimationFrame = (callback) => waiting.push(callback);
  Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
  Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (hidden ? 'hidden' : 'visible') });
  window.testClock = {
    // Turns of `ms` each; the game frames run after each. A hidden tab gets no animation frames.
    turns(count, ms) {
      const counts = [];
      for (let i = 0; i < count; i++) {
        now += ms;
        const due = hidden ? [] : waiting;
        if (!hidden) waiting = [];
        for (const callback of due) callback(now);
        counts.push(window.tessaveril.frames);
      }
      return counts;
    },
    now: () => now,
    hide(h) {
      hidden = h;
      document.dispatchEvent(new Event('visibilitychange'));
    },
  };
}

test('game frames follow the page clock, 200 a second; a stall is made up, a long gap or a hidden tab starts it again', async () => {
  // In play, walking among the monsters of map 1 (a new game played by a script).
  const walk = `${NEW_GAME}200 -\nset cameraX 3300\n${'200 right\n200 left\n'.repeat(20)}`;
  const page = await openPage(shared.browser, shared.server.url + 'index.html?replay=' + shared.server.add('walk.txt', walk),
    (p) => p.evaluateOnNewDocument(testClock));
  const display = 1000 / 60;
  const turns = (count, ms = display) => page.evaluate((c, m) => window.testClock.turns(c, m), count, ms);
  const frameNow = () => page.evaluate(() => [window.tessaveril.frames, window.testClock.now()]);
  // Into play: the game waits for its first animation frame once the page has loaded.
  for (let i = 0; (await frameNow())[0] <= 1500; i++) {
    assert.ok(i < 2000, 'the game does not run on the test clock');
    const [before] = await frameNow();
    const [after] = (await turns(50)).slice(-1);
    if (after === before) await new Promise((resolve) => setTimeout(resolve, 20));
  }
  const expectFollows = async (what, f0, t0) => {
    const [f1, t1] = await frameNow();
    const due = (t1 - t0) / 5;
    assert.ok(Math.abs(f1 - f0 - due) <= 1, `${what}: ${f1 - f0} game frames in ${(t1 - t0).toFixed(1)} ms of the page clock`);
  };

  // Two seconds of a 60 Hz display: 400 frames, three or four at each animation frame.
  await turns(30);
  let [f0, t0] = await frameNow();
  let counts = await turns(120);
  await expectFollows('a steady display', f0, t0);
  const steps = counts.map((c, i) => c - (i ? counts[i - 1] : f0));
  assert.ok(steps.every((n) => n === 3 || n === 4), `frames per animation frame: ${steps}`);

  // A stall of 300 ms: at most 8 frames at once, the rest made up over the next few.
  [f0, t0] = await frameNow();
  counts = await turns(1, 300);
  assert.equal(counts[0] - f0, 8, 'frames run right after a 300 ms stall');
  await turns(60);
  await expectFollows('a stall made up', f0, t0);

  // A gap of five seconds is not made up: the clock starts again, one frame due.
  [f0] = await frameNow();
  counts = await turns(1, 5000);
  assert.equal(counts[0] - f0, 1, 'frames run right after a 5 s gap');
  [f0, t0] = await frameNow();
  await turns(60);
  await expectFollows('after a long gap', f0, t0);

  // Hidden for half a second (shorter than a gap that starts the clock again by itself): shown
  // again, the clock starts again too.
  await page.evaluate(() => window.testClock.hide(true));
  [f0] = await frameNow();
  await turns(30);
  assert.equal((await frameNow())[0], f0, 'frames run while the tab was hidden');
  await page.evaluate(() => window.testClock.hide(false));
  counts = await turns(1);
  assert.equal(counts[0] - f0, 1, 'frames run once the tab is shown again');
  [f0, t0] = await frameNow();
  await turns(60);
  await expectFollows('after the tab is shown again', f0, t0);

  assert.equal(await page.evaluate(() => window.tessaveril.done), false, 'the script ended before the count did');
  assert.deepEqual(page.errors, []);
  await page.close();
});
