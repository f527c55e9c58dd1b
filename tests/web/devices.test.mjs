// The other ways in and out of the page: a game controller (navigator.getGamepads stubbed), the
// touch controls on a touch screen, the sound context after the first key, export and import of
// saves, and storage the browser refuses.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import { browserForTests, frames, openPage, pageBytes, saveFile, until } from './harness.mjs';

const shared = browserForTests();

const readPad = (page) => page.evaluate(() => window.tessaveril.pad);
const onTitle = (page) => frames(page, 20).then(() => until(page, () => window.tessaveril.firstPictureAt !== null));

// A controller in the browser's standard layout, changed by the test through window.testPad.
function stubGamepad() {
  const buttons = Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 }));
  window.testPad = { id: 'Test pad', index: 0, connected: true, mapping: 'standard', timestamp: 0, axes: [0, 0, 0, 0], buttons };
  navigator.getGamepads = () => [window.testPad, null, null, null];
}

// Sound as phones' browsers give it: the context starts suspended, and resume() starts it only
// when called from a key, click or touch handler (headless Chromium's own runs at once).
function stubGestureAudio() {
  const Real = window.AudioContext || window.webkitAudioContext;
  let inGesture = false;
  for (const type of ['keydown', 'keyup', 'mousedown', 'mouseup', 'click', 'pointerdown', 'pointerup', 'touchstart', 'touchend']) {
    window.addEventListener(type, () => {
      inGesture = true;
      setTimeout(() => { inGesture = false; }, 0);
    }, { capture: true });
  }
  window.AudioContext = window.webkitAudioContext = class extends Real {
    constructor(...args) {
      super(...args);
      this.gestureState = 'suspended';
      super.suspend();
    }
    get state() { return this.gestureState; }
    resume() {
      if (!inGesture) return Promise.resolve(); // refused: it stays suspended
      this.gestureState = 'running';
      return super.resume();
    }
    suspend() {
      this.gestureState = 'suspended';
      return super.suspend();
    }
  };
}

test('a game controller counts by button position, and sound starts with the first key', async () => {
  const page = await openPage(shared.browser, shared.server.url, (p) => Promise.all([
    p.evaluateOnNewDocument(stubGamepad), p.evaluateOnNewDocument(stubGestureAudio)]));
  await onTitle(page);
  await until(page, () => window.tessaveril.audioState() !== 'none');
  assert.equal(await page.evaluate(() => window.tessaveril.audioState()), 'suspended', 'sound before any key');
  const cases = [
    { what: 'bottom button', set: 'window.testPad.buttons[0] = {pressed: true, value: 1}', bit: 0x20 },
    { what: 'right button', set: 'window.testPad.buttons[1] = {pressed: true, value: 1}', bit: 0x10 },
    { what: 'left button', set: 'window.testPad.buttons[2] = {pressed: true, value: 1}', bit: 0x40 },
    { what: 'stick left', set: 'window.testPad.axes[0] = -1', bit: 0x02 },
    { what: 'd-pad down', set: 'window.testPad.buttons[13] = {pressed: true, value: 1}', bit: 0x01 },
  ];
  for (const c of cases) {
    await page.evaluate(c.set);
    await until(page, (bit) => (window.tessaveril.pad & bit) !== 0, 30, c.bit).catch(() => assert.fail(`${c.what} not read`));
    await page.evaluate(() => {
      for (const b of window.testPad.buttons) Object.assign(b, { pressed: false, value: 0 });
      window.testPad.axes = [0, 0, 0, 0];
    });
    await until(page, () => window.tessaveril.pad === 0, 30);
  }
  // Sound stays suspended through the controller's buttons (no gesture); the first key starts it.
  assert.equal(await page.evaluate(() => window.tessaveril.audioState()), 'suspended', 'sound before any key');
  await page.keyboard.press('ShiftLeft');
  await until(page, () => window.tessaveril.audioState() === 'running', 30);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('touch controls appear with the first touch and steer the game', async () => {
  const page = await openPage(shared.browser, shared.server.url, (p) => p.setViewport({ width: 412, height: 840, isMobile: true, hasTouch: true }));
  await onTitle(page);
  assert.equal(await page.$eval('#touch', (e) => e.hidden), true, 'touch controls before any touch');
  await page.touchscreen.tap(200, 100);
  assert.equal(await page.$eval('#touch', (e) => e.hidden), false);
  const centre = async (selector, dx = 0) => page.$eval(selector, (e, d) => {
    const r = e.getBoundingClientRect();
    return [r.left + r.width / 2 + d * r.width, r.top + r.height / 2];
  }, dx);
  const cases = [
    { what: 'jump', at: await page.$$eval('.touch-button', (bs) => { const r = bs[2].getBoundingClientRect(); return [r.left + r.width / 2, r.top + r.height / 2]; }), bit: 0x20 },
    { what: 'pad right', at: await centre('#touch-pad', 0.4), bit: 0x04 },
    { what: 'pad left', at: await centre('#touch-pad', -0.4), bit: 0x02 },
  ];
  for (const c of cases) {
    await page.touchscreen.touchStart(...c.at);
    await until(page, (bit) => (window.tessaveril.pad & bit) !== 0, 30, c.bit).catch(() => assert.fail(`${c.what} not read`));
    await page.touchscreen.touchEnd();
    await until(page, () => window.tessaveril.pad === 0, 30);
  }
  await page.screenshot({ path: path.join(os.tmpdir(), 'tessaveril-phone.png') });
  assert.deepEqual(page.errors, []);
  await page.close();
});

// A tar file as the page exports it, from [name, bytes] pairs.
function tar(files) {
  const blocks = [];
  for (const [name, bytes] of files) {
    const h = Buffer.alloc(512);
    h.write(name, 0);
    h.write('0000644\0', 100);
    h.write('0000000\0', 108);
    h.write('0000000\0', 116);
    h.write(bytes.length.toString(8).padStart(11, '0') + '\0', 124);
    h.write('00000000000\0', 136);
    h.write('        ', 148);
    h.write('0', 156);
    h.write('ustar\0' + '00', 257);
    let sum = 0;
    for (const b of h) sum += b;
    h.write(sum.toString(8).padStart(6, '0') + '\0 ', 148);
    blocks.push(h, Buffer.from(bytes), Buffer.alloc((512 - (bytes.length % 512)) % 512));
  }
  blocks.push(Buffer.alloc(1024));
  return Buffer.concat(blocks);
}

// The files of a tar file, by name.
function untar(bytes) {
  const files = new Map();
  for (let at = 0; at + 512 <= bytes.length;) {
    const h = Buffer.from(bytes.subarray(at, at + 512));
    if (h.every((b) => b === 0)) break;
    const name = h.toString('latin1', 0, 100).replace(/\0.*$/s, '');
    const size = parseInt(h.toString('latin1', 124, 136), 8);
    if (h[156] === 48) files.set(name, Buffer.from(bytes.subarray(at + 512, at + 512 + size)));
    at += 512 + Math.ceil(size / 512) * 512;
  }
  return files;
}

function slotFile(map, level) {
  const bytes = Buffer.alloc(63);
  bytes[0] = map;
  bytes.writeInt32LE(700, 1); // hit points
  bytes.writeInt32LE(level, 41);
  return bytes;
}

test('saves export as one file and import back; a damaged one is refused with nothing changed', async () => {
  const page = await openPage(shared.browser, shared.server.url);
  await onTitle(page);
  const shipped = untar(await pageBytes(page, () => window.tessaveril.exportSaves()));
  assert.deepEqual([...shipped.keys()].sort(), ['savedata/start1.dat', 'savedata/start2.dat', 'savedata/start3.dat', 'savedata/start4.dat', 'savedata/sys.dat']);
  for (const [name, bytes] of shipped) assert.deepEqual(await saveFile(page, path.basename(name)), new Uint8Array(bytes), name);

  const imported = tar([['savedata/file2.dat', slotFile(3, 12)], ['savedata/start2.dat', Buffer.from([3, 12, 0, 0, 0])]]);
  const importFile = (bytes) => page.evaluate((b64) => window.tessaveril.importSaves(Uint8Array.from(atob(b64), (c) => c.charCodeAt(0))), bytes.toString('base64'));
  const done = await importFile(imported);
  assert.equal(done.ok, true, done.message);
  const again = untar(await pageBytes(page, () => window.tessaveril.exportSaves()));
  assert.deepEqual(again.get('savedata/file2.dat'), slotFile(3, 12));
  assert.deepEqual(again.get('savedata/start2.dat'), Buffer.from([3, 12, 0, 0, 0]));
  assert.deepEqual(again.get('savedata/sys.dat'), shipped.get('savedata/sys.dat'));

  // Damaged imports, each through the page's own button: refused, said why, nothing changed.
  const damaged = [
    { what: 'a game file cut short', file: tar([['savedata/start3.dat', Buffer.from([1, 5, 0, 0, 0])], ['savedata/file3.dat', slotFile(1, 5).subarray(0, 62)]]), says: /file3\.dat/ },
    { what: 'a summary naming no map', file: tar([['savedata/start3.dat', Buffer.from([99, 5, 0, 0, 0])]]), says: /start3\.dat/ },
    { what: 'a file that is no save', file: tar([['savedata/../../evil.dat', Buffer.from('x')]]), says: /evil\.dat/ },
    { what: 'no tar at all', file: Buffer.from('just text, no archive'), says: /no exported save folder/ },
    { what: 'a damaged header', file: (() => { const t = tar([['savedata/start3.dat', Buffer.from([1, 5, 0, 0, 0])]]); t[10] ^= 1; return t; })(), says: /damaged/ },
  ];
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'tess-import-'));
  for (const d of damaged) {
    const file = path.join(dir, 'saves.tar');
    fs.writeFileSync(file, d.file);
    const input = await page.$('#import-file');
    await input.uploadFile(file);
    await until(page, () => !document.getElementById('note').hidden && /not imported/.test(document.getElementById('note').textContent), 30);
    const note = await page.$eval('#note', (e) => e.textContent);
    assert.match(note, d.says, d.what);
    assert.match(note, /Nothing was changed/, d.what);
    const now = untar(await pageBytes(page, () => window.tessaveril.exportSaves()));
    assert.deepEqual(now, again, `${d.what}: the save folder changed`);
    await page.$eval('#note', (e) => { e.hidden = true; e.textContent = ''; });
  }
  fs.rmSync(dir, { recursive: true, force: true });

  // The imported slot is in the browser's storage: a reload finds it.
  await page.reload();
  await onTitle(page);
  assert.deepEqual(await saveFile(page, 'file2.dat'), new Uint8Array(slotFile(3, 12)));
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('storage the browser refuses: the game plays on and says saves will not last', async () => {
  const context = await shared.browser.createBrowserContext();
  const page = await openPage(context, shared.server.url, (p) => p.evaluateOnNewDocument(() => {
    Object.defineProperty(window, 'indexedDB', { get() { throw new DOMException('not allowed here', 'SecurityError'); } });
  }));
  await onTitle(page);
  await frames(page, 100);
  assert.equal(await page.evaluate(() => window.tessaveril.storage), 'session');
  assert.match(await page.$eval('#note', (e) => (e.hidden ? '' : e.textContent)), /saves last only until the page is closed/);
  await context.close();
});
