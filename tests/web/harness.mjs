// What the page's tests share: a static server for the built page (and the scripts a test
// hands it), one headless Chromium per test file, the native runner tessaveril-sim for the same
// scripts, and pictures read as RGBA bytes.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { PNG } from 'pngjs';
import { after, before } from 'node:test';
import puppeteer from 'puppeteer-core';

const env = (name) => {
  const value = process.env[name];
  if (!value) throw new Error(`${name} is not set: run the tests through ctest in the web build`);
  return value;
};
export const WEB_ROOT = path.resolve(env('TESS_WEB_ROOT'));

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.css': 'text/css',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.txt': 'text/plain',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};

// Serves the page's folder (or `root`, which the test may change), and under /t/ the files a
// test adds, on a free port of 127.0.0.1. `asked` lists the paths of the requests it answered or
// refused; with `offline` set it refuses every one, as a network that is gone; with `noStore`
// set the browser's HTTP cache keeps none of its answers. slow(name) sends the file `name` (a
// path such as '/tessaveril.stream.data') as a slow link would: nothing until the test calls
// the release() it returns, then `rate` bytes a second.
export async function serve(root = WEB_ROOT) {
  const added = new Map();
  const slow = new Map();
  const served = { root, offline: false, noStore: false, asked: [] };
  const server = http.createServer((req, res) => {
    served.asked.push(new URL(req.url, 'http://x').pathname);
    if (served.offline) {
      req.socket.destroy();
      return;
    }
    let name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    if (name.endsWith('/')) name += 'index.html';
    let body = added.get(name);
    if (body === undefined) {
      const file = path.join(served.root, path.normalize(name));
      if (file.startsWith(served.root + path.sep) && fs.existsSync(file) && fs.statSync(file).isFile()) {
        body = fs.readFileSync(file);
      }
    }
    if (body === undefined) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, {
      'Content-Type': TYPES[path.extname(name)] || 'application/octet-stream',
      ...(served.noStore ? { 'Cache-Control': 'no-store' } : {}),
    });
    const link = slow.get(name);
    if (!link) {
      res.end(body);
      return;
    }
    (async () => {
      await link.released;
      const step = Math.ceil(link.rate / 20);
      for (let at = 0; at < body.length && !res.destroyed; at += step) {
        res.write(body.subarray(at, at + step));
        await new Promise((resolve) => setTimeout(resolve, 50));
      }
      res.end();
    })();
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const url = `http://127.0.0.1:${server.address().port}/`;
  return Object.assign(served, {
    url,
    add(name, text) { added.set('/t/' + name, Buffer.from(text)); return 't/' + name; },
    slow(name, rate) {
      let release;
      slow.set(name, { rate, released: new Promise((resolve) => { release = resolve; }) });
      return release;
    },
    close: () => new Promise((resolve) => { server.closeAllConnections(); server.close(resolve); }),
  });
}

// Headless Chromium with a new, empty profile, or on the profile folder `kept` (made by the
// caller, who removes it: a browser killed without warning leaves it for the next one).
export async function launch(kept) {
  const profile = kept ?? fs.mkdtempSync(path.join(os.tmpdir(), 'tess-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: env('TESS_CHROMIUM'),
    headless: true,
    userDataDir: profile,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--autoplay-policy=user-gesture-required'],
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    if (!kept) fs.rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// A page that keeps every console error and uncaught exception in page.errors.
export async function openPage(browser, url, setUp) {
  const page = await browser.newPage();
  page.errors = [];
  page.on('console', (m) => { if (m.type() === 'error') page.errors.push(m.text()); });
  page.on('pageerror', (e) => page.errors.push(String(e)));
  if (setUp) await setUp(page);
  await page.goto(url);
  return page;
}

// A runner script's lines from the title into a new game: splash, GAME MODE, the first slot,
// NORMAL, then play.
export const NEW_GAME = 'wait title\n1 x\n1 -\n1 x\n1 -\n1 x\n1 -\n1 x\nwait play\n';

// Waits until fn (run in the page) is true, at most `seconds`. While it throws it is not: a
// page that starts again (a new version taking over reloads it) has no window.tessaveril until
// its modules have run.
export async function until(page, fn, seconds = 60, arg) {
  await page.waitForFunction(async (source, a) => {
    try {
      return await (0, eval)(source)(a);
    } catch (e) {
      return false;
    }
  }, { timeout: seconds * 1000, polling: 20 }, fn.toString(), arg);
}

// Lets the game run `frames` more game frames.
export async function frames(page, count) {
  const from = await page.evaluate(() => window.tessaveril.frames);
  await until(page, (n) => window.tessaveril.frames >= n, 30, from + count);
}

// A fresh folder for tessaveril-sim: the data set linked, the saves the page ships copied.
export function simFolder() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'tess-sim-'));
  for (const name of ['tessabmp', 'bmp']) fs.symlinkSync(path.join(env('TESS_DATA'), name), path.join(dir, name));
  fs.cpSync(env('TESS_SAVES'), path.join(dir, 'savedata'), { recursive: true });
  return dir;
}

// Runs the script through the native runner in a fresh folder; returns that folder.
export function runSim(script) {
  const dir = simFolder();
  fs.writeFileSync(path.join(dir, 'script.txt'), script);
  const run = spawnSync(env('TESS_SIM'), ['script.txt'], { cwd: dir, encoding: 'utf8', timeout: 300000 });
  if (run.status !== 0) throw new Error(`tessaveril-sim failed (${run.status}): ${run.stderr}`);
  return dir;
}

// A PNG file's pixels as RGBA bytes.
export function pngPixels(file) {
  const png = PNG.sync.read(fs.readFileSync(file));
  return new Uint8Array(png.data.buffer, png.data.byteOffset, png.data.length);
}

// Bytes handed out of the page (arrays survive the trip as plain objects), carried as base64: a
// puppeteer page, or an engine's page (engines.mjs), which runs a function by `run`.
export async function pageBytes(page, fn, arg) {
  const run = page.run ? page.run.bind(page) : page.evaluate.bind(page);
  const text = await run(async (source, a) => {
    const bytes = await (0, eval)(source)(a);
    if (!bytes) return null;
    let s = '';
    for (let i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return btoa(s);
  }, fn.toString(), arg);
  return text === null ? null : new Uint8Array(Buffer.from(text, 'base64'));
}

// Writes a picture of RGBA bytes to a PNG, to look at when a comparison fails.
export function writePng(file, rgba) {
  const png = new PNG({ width: 640, height: 480 });
  png.data = Buffer.from(rgba);
  fs.writeFileSync(file, PNG.sync.write(png));
}

// A save file of the page's folder.
export function saveFile(page, name) {
  return pageBytes(page, (n) => (FS.analyzePath('/player/savedata/' + n).exists ? FS.readFile('/player/savedata/' + n) : null), name);
}

// One server and one browser for a test file's tests: their `server` and `browser`.
export function browserForTests() {
  const shared = {};
  before(async () => {
    shared.server = await serve();
    shared.browser = await launch();
  });
  after(async () => {
    await shared.browser?.close();
    await shared.server?.close();
  });
  return shared;
}

// A scripted game for shots: the runner's and the page's must match.
const fight = '30 right\n20 right x\n20 right z\n20 z\n'.repeat(3);

// The title; a skill; a defeat (doro strikes a heroine with 1 hit point); a fight among the
// monsters of map 1; map 2 through its warp gate; the status window after a level-up.
export const SHOTS = ['title.png', 'skill.png', 'defeat.png', 'map1.png', 'map2.png', 'status.png'];
export const SHOT_SCRIPT = `wait title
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

// The state as the runner dumps it, without what the sound device decides.
export const withoutSound = (s) => {
  const { music, sounds, ...rest } = s;
  return rest;
};

// The native runner on a run file: the dump of its last frame.
export function runnerState(run) {
  const dir = simFolder();
  fs.writeFileSync(path.join(dir, 'session.run'), run);
  const result = spawnSync(env('TESS_SIM'), ['session.run'], { cwd: dir, encoding: 'utf8', timeout: 300000 });
  if (result.status !== 0) throw new Error(`tessaveril-sim failed (${result.status}): ${result.stderr}`);
  fs.rmSync(dir, { recursive: true, force: true });
  return JSON.parse(result.stdout.trim().split('\n').pop());
}

// A run played by the native runner as a script: its starting files in a new folder's
// savedata, its input as the script's lines, then `extra` (a dump, a shot). Returns the folder
// and what the runner printed.
export function runAsScript(run, extra) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'tess-sim-'));
  for (const name of ['tessabmp', 'bmp']) fs.symlinkSync(path.join(env('TESS_DATA'), name), path.join(dir, name));
  fs.mkdirSync(path.join(dir, 'savedata'));
  for (const [, name, size, hex] of run.matchAll(/^file (\S+) (\d+)(?: ([0-9a-f]*))?$/gm)) {
    fs.writeFileSync(path.join(dir, 'savedata', name), Buffer.from(hex ?? '', 'hex').subarray(0, Number(size)));
  }
  const input = run.slice(run.indexOf('\ninput\n') + 7, run.lastIndexOf('end '));
  fs.writeFileSync(path.join(dir, 'script.txt'), input + extra);
  const result = spawnSync(env('TESS_SIM'), ['script.txt'], { cwd: dir, encoding: 'utf8', timeout: 300000 });
  if (result.status !== 0) throw new Error(`tessaveril-sim failed (${result.status}): ${result.stderr}`);
  return { dir, out: result.stdout };
}

// Whether the input of run `later` begins with all of the input of run `earlier` (the last run
// of keys of `earlier` may go on longer in `later`).
export function goesOnFrom(later, earlier) {
  const lines = (run) => run.slice(run.indexOf('\ninput\n') + 7, run.lastIndexOf('end ')).split('\n').filter(Boolean)
    .map((l) => [Number(l.slice(0, l.indexOf(' '))), l.slice(l.indexOf(' ') + 1)]);
  const a = lines(earlier), b = lines(later);
  if (b.length < a.length || a.length === 0) return false;
  for (let i = 0; i < a.length - 1; i++) if (a[i][0] !== b[i][0] || a[i][1] !== b[i][1]) return false;
  const [n, keys] = a[a.length - 1];
  return b[a.length - 1][1] === keys && b[a.length - 1][0] >= n &&
    later.slice(0, later.indexOf('\ninput\n')) === earlier.slice(0, earlier.indexOf('\ninput\n'));
}

// A tar file as the page exports it, from [name, bytes] pairs.
export function tar(files) {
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
export function untar(bytes) {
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

// A slot's game file: on `map`, at `level`.
export function slotFile(map, level) {
  const bytes = Buffer.alloc(63);
  bytes[0] = map;
  bytes.writeInt32LE(700, 1); // hit points
  bytes.writeInt32LE(level, 41);
  return bytes;
}

// Sound as phones' browsers give it: the context starts suspended, and resume() starts it only
// when called from a key, click or touch handler (headless Chromium's own runs at once).
export function stubGestureAudio() {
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
