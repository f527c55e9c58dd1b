// The browser engines behind one small driver, so that one check runs in each of them:
//   chromium  headless Chromium, puppeteer-core over CDP (harness.mjs's launch)
//   firefox   headless Firefox ESR, puppeteer-core over WebDriver BiDi
//   webkit    WebKitGTK's MiniBrowser on an Xvfb display of its own, through WebKitWebDriver
//             (WebDriver) and selenium-webdriver
// A browser opens pages (each in a window of its own) and gives a fresh profile (fresh()); a
// page runs functions in itself (run, until, bytes), types, clicks, taps and uploads as a
// player would, and gives the frame of an <iframe> as a page of its own.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { Builder, By, Key } from 'selenium-webdriver';
import { Command, Name } from 'selenium-webdriver/lib/command.js';
import { launch as launchChromium, pageBytes, until } from './harness.mjs';

const env = (name) => {
  const value = process.env[name];
  if (!value) throw new Error(`${name} is not set: run the tests through ctest in the web build`);
  return value;
};

// ---- puppeteer-core: Chromium and Firefox ----

class PuppeteerPage {
  constructor(page, frame = page) {
    this.page = page;
    this.frame = frame;
    if (frame === page) {
      this.errors = [];
      page.on('console', (m) => { if (m.type() === 'error') this.errors.push(m.text()); });
      page.on('pageerror', (e) => this.errors.push(String(e)));
    }
  }

  run(fn, ...args) { return this.frame.evaluate(fn, ...args); }
  until(fn, seconds = 60, arg) { return until(this.frame, fn, seconds, arg); }
  down(code) { return this.page.keyboard.down(code); }
  up(code) { return this.page.keyboard.up(code); }
  click(selector) { return this.frame.click(selector); }
  async tap(selector) {
    const element = await this.frame.$(selector);
    await element.tap();
  }
  async upload(selector, file) { await (await this.frame.$(selector)).uploadFile(file); }
  async goto(url) { await this.page.goto(url); }
  async reload() { await this.page.reload(); }
  close() { return this.page.close(); }
  async inFrame(selector) {
    const frame = await (await this.frame.$(selector)).contentFrame();
    return new PuppeteerPage(this.page, frame);
  }
}

class PuppeteerBrowser {
  constructor(browser, context = browser) {
    this.browser = browser;
    this.context = context;
  }

  // `preload`, when given, runs in the page before its own scripts.
  async open(url, preload) {
    const page = new PuppeteerPage(await this.context.newPage());
    if (preload) await page.page.evaluateOnNewDocument(preload);
    await page.goto(url);
    return page;
  }

  async fresh() { return new PuppeteerBrowser(this.browser, await this.browser.createBrowserContext()); }

  // The browser's process ended without warning.
  async kill() {
    const killed = this.browser.process();
    killed.kill('SIGKILL');
    if (killed.exitCode === null && killed.signalCode === null) await new Promise((resolve) => killed.once('exit', resolve));
  }
  close() { return this.context === this.browser ? this.browser.close() : this.context.close(); }
}

async function launchFirefox(kept) {
  const profile = kept ?? fs.mkdtempSync(path.join(os.tmpdir(), 'tess-firefox-'));
  const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: env('TESS_FIREFOX'),
    headless: true,
    userDataDir: profile,
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    if (!kept) fs.rmSync(profile, { recursive: true, force: true });
  };
  return new PuppeteerBrowser(browser);
}

// ---- WebDriver: WebKit ----

// The keys by their code, as WebDriver names them.
const KEYS = {
  ArrowDown: Key.ARROW_DOWN, ArrowLeft: Key.ARROW_LEFT, ArrowRight: Key.ARROW_RIGHT, ArrowUp: Key.ARROW_UP,
  Escape: Key.ESCAPE, ShiftLeft: Key.SHIFT, KeyX: 'x', KeyZ: 'z', KeyC: 'c',
};

// A function of the page called with its arguments; the answer as { value } or { error }.
const CALL = `const done = arguments[arguments.length - 1];
Promise.resolve().then(() => (FN)(...arguments[0]))
  .then((value) => done({ value: value === undefined ? null : value }), (e) => done({ error: String((e && e.stack) || e) }));`;
// Waits in the page until the function of the page is true.
const WAIT = `const done = arguments[arguments.length - 1];
const [arg, ms] = arguments[0];
const end = Date.now() + ms;
(async () => {
  for (;;) {
    try { if (await (FN)(arg)) return done(true); } catch (e) { /* not yet */ }
    if (Date.now() > end) return done(false);
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
})();`;

class WebDriverPage {
  constructor(browser, handle, frame = null) {
    this.browser = browser;
    this.handle = handle;
    this.frameSelector = frame;
    this.errors = null; // WebKitWebDriver hands out no console
  }

  get driver() { return this.browser.driver; }

  // Commands go to the window (and frame) they were sent to: switches only when another was.
  async focus() {
    const where = this.handle + '\n' + (this.frameSelector ?? '');
    if (this.browser.focused === where) return;
    await this.driver.switchTo().window(this.handle);
    if (this.frameSelector) await this.driver.switchTo().frame(await this.driver.findElement(By.css(this.frameSelector)));
    this.browser.focused = where;
  }

  async run(fn, ...args) {
    await this.focus();
    const answer = await this.driver.executeAsyncScript(CALL.replace('FN', fn.toString()), args);
    if (answer.error) throw new Error(answer.error);
    return answer.value;
  }

  async until(fn, seconds = 60, arg) {
    const end = Date.now() + seconds * 1000;
    for (;;) {
      await this.focus();
      // A page loaded anew ends a wait under way: it is begun again in the new one.
      const ok = await this.driver.executeAsyncScript(WAIT.replace('FN', fn.toString()), [arg, end - Date.now()]).catch(() => false);
      if (ok) return;
      if (Date.now() > end) throw new Error(`waited ${seconds} s for ${fn}`);
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  }

  async keys(act) {
    await this.focus();
    await act(this.driver.actions({ async: true })).perform();
  }

  down(code) { return this.keys((a) => a.keyDown(KEYS[code])); }
  up(code) { return this.keys((a) => a.keyUp(KEYS[code])); }

  async click(selector) {
    await this.focus();
    await this.driver.findElement(By.css(selector)).click();
  }

  async tap(selector) {
    await this.focus();
    const element = await this.driver.findElement(By.css(selector));
    await this.driver.execute(new Command(Name.ACTIONS).setParameter('actions', [{
      type: 'pointer', id: 'finger', parameters: { pointerType: 'touch' },
      actions: [{ type: 'pointerMove', duration: 0, origin: element, x: 0, y: 0 },
        { type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 }],
    }]));
  }

  async upload(selector, file) {
    await this.focus();
    await this.driver.findElement(By.css(selector)).sendKeys(file);
  }

  async goto(url) {
    await this.focus();
    await this.driver.get(url);
  }

  async reload() {
    await this.focus();
    await this.driver.navigate().refresh();
  }

  async close() {
    await this.focus();
    await this.driver.close();
    await this.driver.switchTo().window(this.browser.anchor);
    this.browser.focused = null;
  }

  async inFrame(selector) {
    return new WebDriverPage(this.browser, this.handle, selector);
  }
}

const freePort = () => new Promise((resolve, reject) => {
  const server = net.createServer();
  server.on('error', reject);
  server.listen(0, '127.0.0.1', () => {
    const { port } = server.address();
    server.close(() => resolve(port));
  });
});

// An X display of its own for the browser's windows: its number, and the server to stop.
async function startDisplay() {
  const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'],
    { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
  const display = await new Promise((resolve, reject) => {
    let text = '';
    xvfb.stdio[3].on('data', (d) => {
      text += d;
      if (text.includes('\n')) resolve(':' + text.trim());
    });
    xvfb.once('exit', (code) => reject(new Error(`Xvfb ended (${code})`)));
  });
  return { display, stop: () => xvfb.kill() };
}

// One WebDriver session: a WebKitWebDriver of its own, which starts one MiniBrowser with its
// own profile (its data and cache folders under `home`).
class WebKitBrowser {
  static async launch(display = null, kept = null) {
    const x = display ?? await startDisplay();
    const home = kept ?? fs.mkdtempSync(path.join(os.tmpdir(), 'tess-webkit-'));
    const port = await freePort();
    const server = spawn(env('TESS_WEBKIT_DRIVER'), [`--port=${port}`], {
      stdio: 'ignore',
      env: {
        ...process.env, DISPLAY: x.display, HOME: home, XDG_DATA_HOME: path.join(home, 'data'),
        XDG_CACHE_HOME: path.join(home, 'cache'), XDG_CONFIG_HOME: path.join(home, 'config'),
      },
    });
    for (let tries = 0; ; tries++) {
      const up = await fetch(`http://127.0.0.1:${port}/status`).then((r) => r.ok, () => false);
      if (up) break;
      if (tries === 200) throw new Error('WebKitWebDriver did not start');
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
    const driver = await new Builder().usingServer(`http://127.0.0.1:${port}`).withCapabilities({
      browserName: 'MiniBrowser',
      'webkitgtk:browserOptions': {
        binary: env('TESS_MINIBROWSER'),
        // Sound as Safari plays it: only a gesture starts it.
        args: ['--automation', '--media-playback-requires-user-gesture=true'],
      },
    }).build();
    await driver.manage().setTimeouts({ script: 300000, pageLoad: 300000 });
    const browser = new WebKitBrowser();
    Object.assign(browser, { driver, server, home, x, ownsDisplay: !display, ownsHome: !kept, anchor: await driver.getWindowHandle(), focused: null });
    return browser;
  }

  // (WebDriver runs no script before a page's own: a test that needs one has no `preload` here.)
  async open(url, preload) {
    if (preload) throw new Error('WebKitWebDriver runs no script before the page\'s own');
    await this.driver.switchTo().newWindow('window');
    const page = new WebDriverPage(this, await this.driver.getWindowHandle());
    this.focused = page.handle + '\n';
    await this.driver.get(url);
    return page;
  }

  // Another MiniBrowser, on a new profile, on the same display.
  fresh() { return WebKitBrowser.launch(this.x); }

  // The browser's processes ended without warning, as a phone drops a page it has no room for.
  async kill() {
    for (const pid of descendants(this.server.pid)) signal(pid, 'SIGKILL');
    await this.close();
  }

  // The session ended, then every process the driver started (MiniBrowser and its web, network
  // and GPU processes, which write to the profile's cache until they end) and the driver itself,
  // before the profile is removed.
  async close() {
    await this.driver.quit().catch(() => {});
    const left = descendants(this.server.pid);
    this.server.kill();
    for (const pid of left) signal(pid, 'SIGKILL');
    await ended(this.server, 5000);
    for (let tries = 0; tries < 50 && left.some(alive); tries++) await new Promise((resolve) => setTimeout(resolve, 100));
    if (this.ownsDisplay) this.x.stop();
    // A folder left behind in the temporary folder is no failure.
    if (!this.ownsHome) return;
    try {
      fs.rmSync(this.home, { recursive: true, force: true, maxRetries: 5, retryDelay: 100 });
    } catch (e) {
      console.log(`# the profile ${this.home} is left: ${e.message}`);
    }
  }
}

// Every process under `pid`, children first and theirs after.
function descendants(pid) {
  const parents = new Map();
  for (const p of fs.readdirSync('/proc').filter((p) => /^\d+$/.test(p))) {
    try {
      parents.set(Number(p), Number(fs.readFileSync(`/proc/${p}/stat`, 'utf8').replace(/^.*\) /, '').split(' ')[1]));
    } catch (e) {
      // ended meanwhile
    }
  }
  const found = [];
  for (let at = 0, wanted = [pid]; at < wanted.length; at++)
    for (const [child, parent] of parents) if (parent === wanted[at]) { found.push(child); wanted.push(child); }
  return found;
}

function signal(pid, name) {
  try {
    process.kill(pid, name);
  } catch (e) {
    // ended meanwhile
  }
}

function alive(pid) {
  try {
    process.kill(pid, 0);
    return true;
  } catch (e) {
    return false;
  }
}

// Resolves when the child process has ended, or after `ms` milliseconds.
function ended(child, ms) {
  if (child.exitCode !== null || child.signalCode !== null) return Promise.resolve();
  return new Promise((resolve) => {
    const timer = setTimeout(resolve, ms);
    child.once('exit', () => { clearTimeout(timer); resolve(); });
  });
}

// ---- The table ----

// Each engine's launch(kept): a browser on a new profile, or on the profile folder `kept` (made
// by the caller, who removes it: a browser killed leaves it for the next one).
export const ENGINES = {
  chromium: { launch: async (kept) => new PuppeteerBrowser(await launchChromium(kept)) },
  firefox: { launch: launchFirefox },
  webkit: { launch: (kept) => WebKitBrowser.launch(null, kept) },
};

// The engine a test file runs in: TESS_ENGINE.
export function engineNamed() {
  const name = env('TESS_ENGINE');
  if (!ENGINES[name]) throw new Error(`TESS_ENGINE=${name}: not one of ${Object.keys(ENGINES).join(', ')}`);
  return { name, ...ENGINES[name] };
}

// Bytes a function of the page returns (a Uint8Array).
export { pageBytes };
