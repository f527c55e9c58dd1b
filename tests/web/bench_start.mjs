// The wait before the title and before play on a first visit, over a phone's link and over an
// unthrottled one, with the processor at full speed and slowed 4x (a benchmark, run by hand,
// never a test):
//   cd build-web/tests-web && TESS_WEB_ROOT=$PWD/.. TESS_CHROMIUM=/usr/bin/chromium node bench_start.mjs [ROUNDS]
// Each round opens the page in a fresh profile with the browser's cache off (DevTools:
// Network.setCacheDisabled, Network.emulateNetworkConditions, Emulation.setCPUThrottlingRate),
// notes when the title's first picture is on the canvas, then at once presses the keys of a new
// game (X on the splash, GAME MODE, the first slot, NORMAL) and notes when play's first picture
// is on the canvas. It prints the seconds from navigation to the title, from the last key to
// play, and the megabytes received before each. ROUNDS (default 3) loads per condition; the
// median is printed, with every round beside it.
import { launch, serve } from './harness.mjs';

const rounds = Number(process.argv[2] || 3);
const PHONE = { offline: false, latency: 150, downloadThroughput: (9e6 / 8), uploadThroughput: -1 };
const UNTHROTTLED = { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 };
const conditions = [
  ['9 Mbit/s, 150 ms', PHONE, 1], ['9 Mbit/s, 150 ms', PHONE, 4],
  ['unthrottled', UNTHROTTLED, 1], ['unthrottled', UNTHROTTLED, 4],
];

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

async function once(browser, url, network, rate) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
  await cdp.send('Network.emulateNetworkConditions', network);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate });
  // Bytes received, by the browser's clock (seconds).
  const received = [];
  cdp.on('Network.dataReceived', (e) => received.push([e.timestamp, e.encodedDataLength]));
  let navigatedAt = null;
  cdp.on('Network.requestWillBeSent', (e) => { if (navigatedAt === null && e.type === 'Document') navigatedAt = e.timestamp; });
  // The page notes, at every animation frame, the first time each screen's picture is up.
  await page.evaluateOnNewDocument(() => {
    window.benchShown = {};
    const look = () => {
      const t = window.tessaveril;
      if (t && window.Module && Module.calledRun && !t.done) {
        const screen = t.state().screen;
        if (window.benchShown[screen] === undefined) window.benchShown[screen] = performance.now();
      }
      requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
  });
  await page.goto(url);
  const seen = (screen) => page.waitForFunction((s) => (window.tessaveril && window.tessaveril.shownAt || window.benchShown)[s] !== undefined,
    { timeout: 120000, polling: 5 }, screen);
  await seen('title');
  // The keys of a new game, each held until the game has read it and let go until it has read
  // it released (a key let go and pressed again while the game waits for a file is one press).
  let lastKey = 0;
  for (let i = 0; i < 4; i++) {
    lastKey = await page.evaluate(() => performance.now());
    await page.keyboard.down('KeyX');
    await page.waitForFunction(() => (tessaveril.pad & 0x20) !== 0, { timeout: 60000, polling: 5 });
    await page.keyboard.up('KeyX');
    await page.waitForFunction(() => (tessaveril.pad & 0x20) === 0, { timeout: 60000, polling: 5 });
  }
  await seen('play');
  // The page's own note of each screen's first picture where it keeps one, else the look at
  // every animation frame.
  const shown = await page.evaluate(() => Object.assign({}, window.benchShown, window.tessaveril.shownAt || {}));
  await context.close();
  // Bytes before a time of the page's clock (ms since its origin, which is the navigation).
  const bytesBefore = (ms) => received.filter(([t]) => (t - navigatedAt) * 1000 <= ms).reduce((n, [, b]) => n + b, 0);
  return {
    title: shown.title / 1000,
    play: (shown.play - lastKey) / 1000,
    titleMB: bytesBefore(shown.title) / 1e6,
    playMB: bytesBefore(shown.play) / 1e6,
  };
}

const server = await serve();
const browser = await launch();
for (const [name, network, rate] of conditions) {
  const runs = [];
  for (let i = 0; i < rounds; i++) runs.push(await once(browser, server.url, network, rate));
  const f = (key, digits) => median(runs.map((r) => r[key])).toFixed(digits);
  const all = (key) => runs.map((r) => r[key].toFixed(2)).join(' ');
  console.log(`${name.padEnd(17)} processor ${rate}x: title ${f('title', 2)} s (${all('title')}) after ${f('titleMB', 2)} MB; ` +
    `play ${f('play', 2)} s after the last key (${all('play')}), ${f('playMB', 2)} MB by then`);
}
await browser.close();
await server.close();
