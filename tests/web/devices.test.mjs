// The other ways in and out of the page: a game controller (navigator.getGamepads stubbed), the
// touch controls on a phone (fingers through CDP's touch points, both ways up), vibration on a
// hit (navigator.vibrate stubbed), sound that starts only from a key, export and import of
// saves, and storage the browser refuses.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import { NEW_GAME, browserForTests, frames, openPage, pageBytes, saveFile, slotFile, stubGestureAudio, tar, untar, until } from './harness.mjs';

const shared = browserForTests();

const readPad = (page) => page.evaluate(() => window.tessaveril.pad);
const onTitle = (page) => frames(page, 20).then(() => until(page, () => window.tessaveril.firstPictureAt !== null));

// A controller in the browser's standard layout, changed by the test through window.testPad.
function stubGamepad() {
  const buttons = Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 }));
  window.testPad = { id: 'Test pad', index: 0, connected: true, mapping: 'standard', timestamp: 0, axes: [0, 0, 0, 0], buttons };
  navigator.getGamepads = () => [window.testPad, null, null, null];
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

// Where an element sits on the screen.
const box = (page, selector) => page.$eval(selector, (e) => {
  const r = e.getBoundingClientRect();
  return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, x: r.left + r.width / 2, y: r.top + r.height / 2 };
});
const PHONE_UPRIGHT = { width: 412, height: 840, isMobile: true, hasTouch: true };
const PHONE_SIDEWAYS = { width: 840, height: 412, isMobile: true, hasTouch: true, isLandscape: true };
const CONTROLS = ['#touch-pad', '#touch-buttons .touch-button:nth-child(1)', '#touch-buttons .touch-button:nth-child(2)',
  '#touch-buttons .touch-button:nth-child(3)', '#touch-pause', '#touch-options'];
// The controls that overlap another control or a button of the page's bar, and the bar's buttons
// that go off the screen.
const misplaced = (page) => page.evaluate((controls) => {
  const shown = [...controls.map((s) => [s, document.querySelector(s)]),
    ...[...document.querySelectorAll('#buttons button')].filter((b) => b.offsetParent).map((b) => [b.textContent, b])];
  const boxes = shown.map(([s, e]) => [s, e.getBoundingClientRect()]);
  const meet = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
  const off = boxes.filter(([, b]) => b.left < 0 || b.top < 0 || b.right > innerWidth || b.bottom > innerHeight).map(([s]) => `${s} off the screen`);
  return [...off, ...boxes.flatMap(([s, a], i) => boxes.slice(i + 1).filter(([, b]) => meet(a, b)).map(([t]) => `${s} on ${t}`))];
}, CONTROLS);

test('touch controls: shown by a touch, several fingers at once, both ways up, hidden by keys and controllers', async () => {
  const page = await openPage(shared.browser, shared.server.url, (p) => Promise.all([p.setViewport(PHONE_UPRIGHT), p.evaluateOnNewDocument(stubGamepad)]));
  await onTitle(page);
  assert.equal(await page.$eval('#touch', (e) => e.hidden), true, 'touch controls before any touch');
  await page.touchscreen.tap(200, 100);
  assert.equal(await page.$eval('#touch', (e) => e.hidden), false);

  // Fingers as the screen reports them: every finger down in each event (CDP's touch points).
  const cdp = await page.createCDPSession();
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points.map(([x, y, id = 0], i) => ({ x, y, id: id || i })) });
  const padAt = async (dx) => { const b = await box(page, '#touch-pad'); return [b.x + dx * (b.right - b.left), b.y]; };
  const button = async (n) => { const b = await box(page, `#touch-buttons .touch-button:nth-child(${n})`); return [b.x, b.y]; };
  const readsExactly = (bits, what) => until(page, (b) => window.tessaveril.pad === b, 30, bits).catch(async () => assert.fail(`${what}: the game read ${await readPad(page)}, not ${bits}`));
  const [magic, attack, jump] = [await button(1), await button(2), await button(3)];
  const right = await padAt(0.4);
  const left = await padAt(-0.4);
  // A table of finger moves, each with what the game reads after it. Fingers are numbered by
  // their place in the list, or by a third number; touchEnd lifts the fingers it names, or all.
  const moves = [
    { what: 'jump alone', type: 'touchStart', points: [jump], bits: 0x20 },
    { what: 'jump lifted', type: 'touchEnd', points: [], bits: 0 },
    { what: 'pad right', type: 'touchStart', points: [right], bits: 0x04 },
    { what: 'pad right and jump together', type: 'touchStart', points: [right, jump], bits: 0x24 },
    { what: 'the pad finger slid left, jump still held', type: 'touchMove', points: [left, jump], bits: 0x22 },
    { what: 'jump lifted, the pad held', type: 'touchEnd', points: [[...jump, 1]], bits: 0x02 },
    { what: 'all lifted', type: 'touchEnd', points: [], bits: 0 },
    { what: 'attack', type: 'touchStart', points: [attack], bits: 0x10 },
    { what: 'slid from attack onto magic', type: 'touchMove', points: [magic], bits: 0x40 },
    { what: 'slid on to jump', type: 'touchMove', points: [jump], bits: 0x20 },
    { what: 'lifted', type: 'touchEnd', points: [], bits: 0 },
  ];
  for (const m of moves) {
    await touch(m.type, m.points);
    await readsExactly(m.bits, m.what);
  }

  // No browser gesture: a double tap and a long press leave the page as it was, unscrolled,
  // unzoomed, nothing selected, no menu.
  for (const at of [[200, 100], magic, right]) {
    await touch('touchStart', [at]);
    await touch('touchEnd', []);
    await touch('touchStart', [at]);
    await touch('touchEnd', []);
  }
  await page.touchscreen.touchStart(200, 100);
  await frames(page, 200); // a second held still
  await page.touchscreen.touchEnd();
  const gestures = await page.evaluate((selectors) => ({
    scrolled: window.scrollX + window.scrollY + document.scrollingElement.scrollTop,
    zoom: window.visualViewport.scale,
    selected: String(window.getSelection()),
    menus: selectors.filter((s) => document.querySelector(s).dispatchEvent(new MouseEvent('contextmenu', { bubbles: true, cancelable: true }))),
    touchAction: selectors.filter((s) => getComputedStyle(document.querySelector(s)).touchAction !== 'none'),
  }), ['#canvas', '#bar', '#note', ...CONTROLS]);
  assert.deepEqual(gestures, { scrolled: 0, zoom: 1, selected: '', menus: [], touchAction: [] });

  // Upright: the picture at the top, the whole width, every control under it.
  const canvas = await box(page, '#canvas');
  assert.ok(Math.abs(canvas.top) < 1 && Math.abs(canvas.left) < 1 && Math.abs(canvas.right - PHONE_UPRIGHT.width) < 1, `upright picture at ${JSON.stringify(canvas)}`);
  for (const c of CONTROLS) {
    const b = await box(page, c);
    assert.ok(b.top >= canvas.bottom && b.bottom <= PHONE_UPRIGHT.height, `upright: ${c} at ${JSON.stringify(b)}, the picture down to ${canvas.bottom}`);
  }
  assert.deepEqual(await misplaced(page), [], 'upright: the controls and the bar');
  await page.screenshot({ path: path.join(os.tmpdir(), 'tessaveril-phone-upright.png') });
  // Sideways: the picture as high as the screen allows, centred; the controls on the screen.
  await page.setViewport(PHONE_SIDEWAYS);
  const wide = await box(page, '#canvas');
  assert.ok(wide.top >= 0 && wide.bottom <= PHONE_SIDEWAYS.height && Math.abs(wide.left - (PHONE_SIDEWAYS.width - wide.right)) < 1 &&
    wide.bottom - wide.top > PHONE_SIDEWAYS.height * 0.8, `sideways picture at ${JSON.stringify(wide)}`);
  for (const c of CONTROLS) {
    const b = await box(page, c);
    assert.ok(b.left >= 0 && b.top >= 0 && b.right <= PHONE_SIDEWAYS.width && b.bottom <= PHONE_SIDEWAYS.height, `sideways: ${c} at ${JSON.stringify(b)}`);
  }
  assert.deepEqual(await misplaced(page), [], 'sideways: the controls and the bar');
  const pad = await box(page, '#touch-pad');
  const jumpBox = await box(page, '#touch-buttons .touch-button:nth-child(3)');
  assert.ok(pad.right < wide.x && jumpBox.left > wide.x, 'sideways: the pad left, the buttons right');
  await page.screenshot({ path: path.join(os.tmpdir(), 'tessaveril-phone-sideways.png') });

  // The layout's Options button opens the options to a finger, as the bar's does to a click.
  const options = await box(page, '#touch-options');
  await touch('touchStart', [[options.x, options.y]]);
  await touch('touchEnd', []);
  await until(page, () => window.tessaveril.optionsOpen, 30).catch(() => assert.fail('a finger on Options did not open them'));
  await page.keyboard.press('Escape');
  await until(page, () => !window.tessaveril.optionsOpen, 30);
  await page.touchscreen.tap(200, 100);

  // A controller's button hides the controls, the next touch brings them back; a key likewise.
  const hidden = () => page.$eval('#touch', (e) => e.hidden);
  await page.evaluate(() => { window.testPad.buttons[0] = { pressed: true, value: 1 }; });
  await until(page, () => document.getElementById('touch').hidden, 30).catch(() => assert.fail('a controller did not hide the touch controls'));
  await page.evaluate(() => { window.testPad.buttons[0] = { pressed: false, value: 0 }; });
  await page.touchscreen.tap(200, 100);
  assert.equal(await hidden(), false, 'a touch after the controller');
  await page.keyboard.press('ArrowLeft');
  assert.equal(await hidden(), true, 'a key');
  await page.touchscreen.tap(200, 100);
  assert.equal(await hidden(), false, 'a touch after the key');
  assert.deepEqual(page.errors, []);
  await page.close();
});

// A new game, then a doro set beside the heroine strikes her (three times over, so that a
// missed roll leaves others).
const STRUCK = `${NEW_GAME}200 -
${'set doro.15.x 2060\nset doro.15.y 380\n20 -\nset doro.15.attackState 2\nset doro.15.strikeTimer 34\n100 -\n'.repeat(3)}`;

test('a hit on the heroine vibrates the phone, unless the setting is off', async () => {
  const stubVibrate = (off) => {
    window.vibrations = [];
    navigator.vibrate = (ms) => { window.vibrations.push(ms); return true; };
    if (off) localStorage.setItem('tessaveril.vibration', 'off');
    else localStorage.removeItem('tessaveril.vibration');
  };
  const script = shared.server.add('struck.txt', STRUCK);
  for (const off of [false, true]) {
    // A profile of its own: the script's end saves a game, which the other tests' saves lack.
    const context = await shared.browser.createBrowserContext();
    const page = await openPage(context, shared.server.url + 'index.html?replay=' + script, (p) => p.evaluateOnNewDocument(stubVibrate, off));
    await until(page, () => window.tessaveril.done === true, 120);
    const vibrations = await page.evaluate(() => window.vibrations);
    if (off) assert.deepEqual(vibrations, [], 'vibrations with the setting off');
    else assert.ok(vibrations.length >= 1, 'no vibration for the hits');
    // A choice the page kept in its local storage moved into the settings file.
    const settings = await page.evaluate(() => FS.readFile('/player/tessaveril.conf', { encoding: 'utf8' }));
    assert.match(settings, off ? /\nvibration = off\n/ : /\nvibration = on\n/);
    assert.deepEqual(page.errors, []);
    await context.close();
  }
});




test('saves export as one file and import back; a damaged one is refused with nothing changed', async () => {
  const page = await openPage(shared.browser, shared.server.url);
  await onTitle(page);
  const shipped = untar(await pageBytes(page, () => window.tessaveril.exportSaves()));
  assert.deepEqual([...shipped.keys()].sort(), ['savedata/start1.dat', 'savedata/start2.dat', 'savedata/start3.dat', 'savedata/start4.dat', 'savedata/sys.dat', 'tessaveril.conf']);
  for (const [name, bytes] of shipped) {
    if (name.startsWith('savedata/')) assert.deepEqual(await saveFile(page, path.basename(name)), new Uint8Array(bytes), name);
  }
  assert.match(shipped.get('tessaveril.conf').toString(), /\nmusic_volume = 100\n/, 'the settings file goes with the saves');

  // The settings file comes back with them, a line written by hand as it is.
  const settings = Buffer.from('# mine\nmusic_volume = 30\ncolour = blue\n');
  const imported = tar([['savedata/file2.dat', slotFile(3, 12)], ['savedata/start2.dat', Buffer.from([3, 12, 0, 0, 0])], ['tessaveril.conf', settings]]);
  const importFile = (bytes) => page.evaluate((b64) => window.tessaveril.importSaves(Uint8Array.from(atob(b64), (c) => c.charCodeAt(0))), bytes.toString('base64'));
  const done = await importFile(imported);
  assert.equal(done.ok, true, done.message);
  const again = untar(await pageBytes(page, () => window.tessaveril.exportSaves()));
  assert.deepEqual(again.get('savedata/file2.dat'), slotFile(3, 12));
  assert.deepEqual(again.get('savedata/start2.dat'), Buffer.from([3, 12, 0, 0, 0]));
  assert.deepEqual(again.get('savedata/sys.dat'), shipped.get('savedata/sys.dat'));
  assert.deepEqual(again.get('tessaveril.conf'), settings);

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

test('installed on a home screen: the page asks again for lasting storage, and names itself to Apple phones', async () => {
  // The browser says how the page runs through the display-mode media query; an installed app
  // is one that matches standalone or fullscreen (headless Chromium cannot be installed).
  const setUp = (mode) => {
    window.persistAsked = 0;
    const persist = navigator.storage.persist.bind(navigator.storage);
    navigator.storage.persist = () => { window.persistAsked += 1; return persist(); };
    const matchMedia = window.matchMedia.bind(window);
    window.matchMedia = (query) => {
      const list = matchMedia(query);
      if (!/display-mode/.test(query)) return list;
      const matches = query.split(',').some((q) => q.includes(`display-mode: ${mode}`));
      return { matches, media: query, addEventListener() {}, removeEventListener() {} };
    };
  };
  const asked = {};
  for (const mode of ['browser', 'standalone', 'fullscreen']) {
    const page = await openPage(shared.browser, shared.server.url, (p) => p.evaluateOnNewDocument(setUp, mode));
    await onTitle(page);
    asked[mode] = await page.evaluate(() => window.persistAsked);
    if (mode === 'browser') {
      const tags = await page.evaluate(() => Object.fromEntries([...document.querySelectorAll('meta[name^="apple-"], link[rel="apple-touch-icon"]')]
        .map((e) => [e.name || e.rel, e.content || e.getAttribute('href')])));
      assert.deepEqual(tags, { 'apple-mobile-web-app-capable': 'yes', 'apple-mobile-web-app-status-bar-style': 'black',
        'apple-mobile-web-app-title': 'Tessaveril', 'apple-touch-icon': 'icons/192.png' });
      assert.equal((await fetch(shared.server.url + 'icons/192.png')).status, 200);
    }
    assert.deepEqual(page.errors, []);
    await page.close();
  }
  // Once when the saves are read; once more when the page runs as an installed app.
  assert.deepEqual(asked, { browser: 1, standalone: 2, fullscreen: 2 });
});
