// The page's cost on every screen, with the processor as fast as it is and slowed 4x as a
// mid-range phone's (DevTools' throttling, as Lighthouse sets it). A benchmark, run by hand,
// never a test:
//   cd build-web/tests-web && TESS_WEB_ROOT=$PWD/.. TESS_CHROMIUM=/usr/bin/chromium node bench_screens.mjs [RATE...]
// (rates default to 1 and 4). The page plays bench/screens.sh's two scripts, which stay a while
// on every screen and print a dump where each stretch begins and ends; at each dump the page
// notes its clock, the game frames run, the pictures put on the canvas and the time the game
// kept it busy (window.tessaveril.busy). For every stretch: game frames a second by the page's
// clock, pictures shown a second, the page's busy time per game frame and as a share of the
// page's time, and the game frames given up to the clock (window.tessaveril.dropped): a screen
// holds 200 frames a second when it drops none; the longest wait between two pictures in each
// stretch, and the game's memory at the end. (A stretch's ends fall inside animation frames,
// so its frames a second may read a little over 200 on a short stretch.)
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { launch, serve, WEB_ROOT } from './harness.mjs';

const source = process.env.TESS_SOURCE || path.resolve(WEB_ROOT, '..');
const rates = process.argv.slice(2).map(Number);
if (rates.length === 0) rates.push(1, 4);

function screenName(d) {
  if (d.screen === 'title') {
    const states = { 255: 'splash', 0: 'main menu', 1: 'slot menu', 2: 'difficulty menu', 8: 'gallery', 9: 'picture' };
    return `title ${states[d.titleState] ?? d.titleState}`;
  }
  if (d.screen === 'play') {
    if (d.menuState === 1) return 'play, pause menu';
    if (d.menuState === 2) return 'play, status window';
    return `play, map ${d.mapId}`;
  }
  return d.screen;
}

const server = await serve();
const browser = await launch();
for (const rate of rates) {
  for (const part of ['1', '2']) {
    const script = execFileSync(path.join(source, 'bench/screens.sh'), [part], { encoding: 'utf8' });
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.evaluateOnNewDocument(() => {
      // Pictures put on the canvas, and a note of the page's counters at every dump.
      const put = CanvasRenderingContext2D.prototype.putImageData;
      window.benchPictures = 0;
      window.benchGap = 0;
      CanvasRenderingContext2D.prototype.putImageData = function (...args) {
        window.benchPictures += 1;
        const t = performance.now();
        if (window.benchLastPut !== undefined) window.benchGap = Math.max(window.benchGap, t - window.benchLastPut);
        window.benchLastPut = t;
        return put.apply(this, args);
      };
      window.benchMarks = [];
      const log = console.log;
      console.log = (...args) => {
        const text = String(args[0]);
        if (text.startsWith('{')) {
          const d = JSON.parse(text);
          window.benchMarks.push({ d: { screen: d.screen, titleState: d.titleState, menuState: d.menuState, mapId: d.mapId },
            ...mark() });
          return;
        }
        log.apply(console, args);
      };
      // The longest wait between two pictures since the last mark goes with each mark.
      const mark = () => {
        const m = { now: performance.now(), frames: window.tessaveril.frames, busy: window.tessaveril.busy,
          pictures: window.benchPictures, dropped: window.tessaveril.dropped, gap: window.benchGap,
          memory: window.Module && Module.HEAP8 ? Module.HEAP8.length : 0 };
        window.benchGap = 0;
        return m;
      };
      // The first animation frame after the game's first frames: where the loading screen begins.
      const watch = () => {
        if (window.tessaveril && window.tessaveril.frames > 0) window.benchStart = mark();
        else requestAnimationFrame(watch);
      };
      requestAnimationFrame(watch);
    });
    if (rate > 1) await page.emulateCPUThrottling(rate);
    await page.goto(server.url + 'index.html?replay=' + server.add(`screens${part}.txt`, script));
    await page.waitForFunction(() => window.tessaveril.done, { timeout: 600000, polling: 500 });
    const [start, marks] = await page.evaluate(() => [window.benchStart, window.benchMarks]);
    const stretches = [{ name: 'loading', from: start, to: marks[0] }];
    for (let i = 0; i + 1 < marks.length; i++) stretches.push({ name: screenName(marks[i].d), from: marks[i], to: marks[i + 1] });
    for (const s of stretches) {
      const frames = s.to.frames - s.from.frames;
      const seconds = (s.to.now - s.from.now) / 1000;
      if (frames < 150 || seconds <= 0) continue;
      const busy = s.to.busy - s.from.busy;
      console.log(`${rate}x  ${s.name.padEnd(24)} ${(frames / seconds).toFixed(1).padStart(6)} frames/s, ` +
        `${((s.to.pictures - s.from.pictures) / seconds).toFixed(1).padStart(5)} pictures/s, ` +
        `busy ${(1000 * busy / frames).toFixed(0).padStart(5)} us a frame, ${(100 * busy / (1000 * seconds)).toFixed(0).padStart(3)} % of the time, ` +
        `${s.to.dropped - s.from.dropped} frames dropped, longest wait between pictures ${s.to.gap.toFixed(0)} ms`);
    }
    console.log(`${rate}x  the game's memory at the end: ${(marks[marks.length - 1].memory / 1048576).toFixed(0)} MiB`);
    await context.close();
  }
}
await browser.close();
await server.close();
