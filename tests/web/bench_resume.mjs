// How long the page takes to resume a long session. A benchmark, run by hand, never a test:
//   cd build-web/tests-web && TESS_WEB_ROOT=$PWD/.. TESS_CHROMIUM=/usr/bin/chromium node bench_resume.mjs [MINUTES] [RATE]
// (an hour, the processor as fast as it is, by default). The page is opened once so that it
// writes its journal's starting files; that journal's input is replaced by MINUTES of play (a
// new game, then walks, jumps and strikes) and put back as a journal left open. The page is
// opened again and Resume clicked: the time from the click to the hand-over, and from the first
// input frame played to it.
import zlib from 'node:zlib';
import { launch, serve, until } from './harness.mjs';

const minutes = Number(process.argv[2] || 60);
const rate = Number(process.argv[3] || 1);
const KEY = 'tessaveril.journal';

// The input: the title into a new game, then a walk, a jump, a strike, back and again.
function input(frames) {
  const lines = ['300 -'];
  for (let i = 0; i < 6; i++) lines.push('1 x', '40 -');
  lines.push('400 -');
  let n = 300 + 6 * 41 + 400;
  const round = [[120, 'right'], [20, 'right x'], [60, 'right'], [10, 'z'], [30, '-'], [120, 'left'], [20, 'x'],
    [40, '-'], [10, 'z'], [30, '-']];
  for (let i = 0; n < frames; i = (i + 1) % round.length) {
    const [count, keys] = round[i];
    const take = Math.min(count, frames - n);
    lines.push(`${take} ${keys}`);
    n += take;
  }
  return lines.join('\n') + '\n';
}

const server = await serve();
const browser = await launch();
try {
  const first = await browser.newPage();
  await first.goto(server.url + 'index.html');
  await until(first, async () => (await window.tessaveril.storedJournal()) !== null, 120);
  const started = await first.evaluate(async () => (await window.tessaveril.storedJournal()).run);
  await first.close();

  const head = started.slice(0, started.indexOf('\ninput\n') + 7);
  const frames = minutes * 60 * 200;
  const body = head + input(frames);
  const run = body + `end ${zlib.crc32(Buffer.from(body)).toString(16).padStart(8, '0')}\n`;

  const page = await browser.newPage();
  await page.evaluateOnNewDocument((key, value) => {
    if (!sessionStorage.getItem('bench-put')) {
      localStorage.setItem(key, value);
      sessionStorage.setItem('bench-put', '1');
    }
  }, KEY, JSON.stringify({ run, open: true, at: Date.now() }));
  if (rate > 1) await page.emulateCPUThrottling(rate);
  await page.goto(server.url + 'index.html');
  await page.waitForSelector('#journal-resume', { visible: true, timeout: 60000 });
  const clicked = Date.now();
  await page.click('#journal-resume');
  await until(page, () => window.Module && Module.calledRun && Module._WebRunFramesRead() > 0, 120);
  const playing = Date.now();
  await until(page, () => window.Module && Module._WebHandedOver() === 1, 600);
  const done = Date.now();
  const state = await page.evaluate(() => window.tessaveril.state());
  console.log(`${minutes} min of input (${frames} frames, ${run.length} bytes), processor ${rate}x: ` +
    `resumed ${((done - clicked) / 1000).toFixed(1)} s after the click, ` +
    `${((done - playing) / 1000).toFixed(1)} s of replay (${Math.round(frames / ((done - playing) / 1000))} frames/s); ` +
    `screen ${state.screen}, frame ${state.frameCount}`);
} finally {
  await browser.close();
  await server.close();
}
