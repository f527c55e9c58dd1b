// The page's figures for docs/performance.md (a benchmark, run by hand, never a test):
//   cd build-web/tests-web && TESS_WEB_ROOT=$PWD/.. TESS_CHROMIUM=/usr/bin/chromium node bench.mjs [ROUNDS]
// - download size of the page, plain and compressed (gzip -9, brotli);
// - first picture on the canvas, from navigation, over localhost, with an empty cache;
// - the busiest scene (bench/heavy_scene.sh ROUNDS, default 3) played in the page: game frames
//   a second by the page's clock, and the time the game keeps the page busy per frame.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { launch, serve, WEB_ROOT } from './harness.mjs';

const rounds = process.argv[2] || '3';
const source = process.env.TESS_SOURCE || path.resolve(WEB_ROOT, '..'); // build-web/ lies in the source tree

let total = 0;
let gzip = 0;
let brotli = 0;
const modules = fs.readdirSync(path.join(WEB_ROOT, 'js')).map((name) => 'js/' + name);
for (const name of ['index.html', 'style.css', 'page.js', ...modules, 'journal.js', 'tessaveril.js', 'tessaveril.wasm', 'tessaveril.data', 'tessaveril.stream.data']) {
  const bytes = fs.readFileSync(path.join(WEB_ROOT, name));
  const g = zlib.gzipSync(bytes, { level: 9 }).length;
  const b = zlib.brotliCompressSync(bytes).length;
  total += bytes.length;
  gzip += g;
  brotli += b;
  console.log(`${name.padEnd(16)} ${(bytes.length / 1024).toFixed(0).padStart(6)} KiB, gzip ${(g / 1024).toFixed(0).padStart(6)} KiB, brotli ${(b / 1024).toFixed(0).padStart(6)} KiB`);
}
console.log(`${'the page'.padEnd(16)} ${(total / 1048576).toFixed(2).padStart(6)} MiB, gzip ${(gzip / 1048576).toFixed(2)} MiB, brotli ${(brotli / 1048576).toFixed(2)} MiB`);

const server = await serve();
const browser = await launch();
const firsts = [];
for (let i = 0; i < 3; i++) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.goto(server.url);
  await page.waitForFunction(() => window.tessaveril.firstPictureAt !== null, { timeout: 60000 });
  firsts.push(await page.evaluate(() => window.tessaveril.firstPictureAt));
  await context.close();
}
console.log(`first picture ${firsts.map((t) => (t / 1000).toFixed(2) + ' s').join(', ')} from navigation`);

const script = execFileSync(path.join(source, 'bench/heavy_scene.sh'), [rounds], { encoding: 'utf8' });
const page = await browser.newPage();
await page.goto(server.url + 'index.html?replay=' + server.add('heavy.txt', script));
await page.waitForFunction(() => window.tessaveril.frames > 1500, { timeout: 120000, polling: 100 });
const sample = () => page.evaluate(() => [window.tessaveril.frames, window.tessaveril.busy, performance.now()]);
const start = await sample();
let end = start;
while (!(await page.evaluate(() => window.tessaveril.done))) {
  end = await sample();
  await new Promise((resolve) => setTimeout(resolve, 500));
}
const played = end[0] - start[0];
console.log(`busiest scene: ${played} frames, ${(played / ((end[2] - start[2]) / 1000)).toFixed(1)} frames a second, ` +
  `${((1000 * (end[1] - start[1])) / played).toFixed(0)} us of the page's time per frame`);
await browser.close();
await server.close();
