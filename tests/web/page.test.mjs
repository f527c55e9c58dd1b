// The page as a player and a checker from outside see it: it loads without a console error and
// shows its title; a runner script played in the page (index.html?replay=FILE) puts on the canvas,
// shot for shot, the very pixels tessaveril-sim writes for the same script, and leaves the same
// save; and the game runs 200 frames a second by the page's clock.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { NEW_GAME, browserForTests, frames, openPage, pngPixels, runSim, saveFile, until, writePng } from './harness.mjs';

const fight = '30 right\n20 right x\n20 right z\n20 z\n'.repeat(3);

// The title; a skill; a defeat (doro strikes a heroine with 1 hit point); a fight among the
// monsters of map 1; map 2 through its warp gate; the status window after a level-up.
const SHOTS = ['title.png', 'skill.png', 'defeat.png', 'map1.png', 'map2.png', 'status.png'];
const SCRIPT = `wait title
30 -
shot title.png
${NEW_GAME}200 -
1 c
45 -
shot skill.png
set heroHp 1
set doro.15.x 2060
set doro.15.y 380
20 -
set doro.15.attackState 2
set doro.15.strikeTimer 34
wait defeat
300 -
shot defeat.png
467 -
1 x
1 -
1 z
wait play
200 -
set cameraX 3300
60 -
${fight}shot map1.png
set cameraX 6032
set heroY 296
set heroVy 0
30 -
1 up
1 -
200 -
shot map2.png
set heroExp 9999
3 -
shot status.png
`;

const shared = browserForTests();

test('a replay draws on the canvas what the runner draws, and saves the same', async () => {
  const sim = runSim(SCRIPT);
  const page = await openPage(shared.browser, shared.server.url + 'index.html?replay=' + shared.server.add('shots.txt', SCRIPT));
  await until(page, () => window.tessaveril.done === true, 180);

  assert.equal(await page.title(), 'Tessaveril');
  assert.equal(await page.evaluate(() => window.tessaveril.status), 0);
  const size = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
  assert.deepEqual(size, [640, 480]);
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

test('the page refuses a replay from outside its folder', async () => {
  for (const bad of ['http://example.com/x.txt', '//example.com/x.txt', '/etc/passwd', '../x.txt', 'a/../../x.txt']) {
    const page = await openPage(shared.browser, shared.server.url + 'index.html?replay=' + encodeURIComponent(bad));
    await until(page, () => !document.getElementById('ended').hidden, 30);
    assert.match(await page.$eval('#ended-text', (e) => e.textContent), /not a file inside the page/, bad);
    assert.equal(await page.evaluate(() => window.Module === undefined), true, `${bad}: the game started`);
    await page.close();
  }
});

test('200 game frames a second by the page clock', async () => {
  // Counted in play, walking among the monsters of map 1 (a new game played by a script).
  const walk = `${NEW_GAME}200 -\nset cameraX 3300\n${'200 right\n200 left\n'.repeat(10)}`;
  const page = await openPage(shared.browser, shared.server.url + 'index.html?replay=' + shared.server.add('walk.txt', walk));
  await until(page, () => window.tessaveril.firstPictureAt !== null, 60);
  await until(page, () => window.tessaveril.frames > 1500, 60);
  const read = () => page.evaluate(() => [window.tessaveril.frames, performance.now(), window.tessaveril.busy]);
  const [f0, t0, b0] = await read();
  await new Promise((resolve) => setTimeout(resolve, 10000));
  const [f1, t1, b1] = await read();
  const rate = (f1 - f0) / ((t1 - t0) / 1000);
  assert.ok(Math.abs(rate - 200) <= 2,
    `${rate.toFixed(2)} game frames a second (the game kept the page busy ${((b1 - b0) / (f1 - f0)).toFixed(2)} ms a frame)`);
  assert.equal(await page.evaluate(() => window.tessaveril.done), false, 'the script ended before the count did');
  assert.deepEqual(page.errors, []);
  await page.close();
});
