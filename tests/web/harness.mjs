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
// refused; with `offline` set it refuses every one, as a network that is gone.
export async function serve(root = WEB_ROOT) {
  const added = new Map();
  const served = { root, offline: false, asked: [] };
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
    res.writeHead(200, { 'Content-Type': TYPES[path.extname(name)] || 'application/octet-stream' });
    res.end(body);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const url = `http://127.0.0.1:${server.address().port}/`;
  return Object.assign(served, {
    url,
    add(name, text) { added.set('/t/' + name, Buffer.from(text)); return 't/' + name; },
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

// Waits until fn (run in the page) is true, at most `seconds`.
export async function until(page, fn, seconds = 60, arg) {
  await page.waitForFunction(fn, { timeout: seconds * 1000, polling: 20 }, arg);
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

// Bytes handed out of the page (arrays survive the trip as plain objects).
export async function pageBytes(page, fn, arg) {
  const text = await page.evaluate(async (source, a) => {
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
