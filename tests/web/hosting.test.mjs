// What a new player's `./setup web` serves, from a copy of the tree that never built anything:
// the copy is made of the files git keeps (as they stand now), `./setup page` builds it -- the
// build `./setup web` does before it serves -- and python's static server serves the folder as
// `./setup web` does. Every file README.md tells a host to copy must be there and served, the
// code as application/wasm and the scripts as JavaScript (which modules must be), and the
// folder's address must give the page. The copy takes the web libraries and the desktop build
// (which `./setup web` makes first, from the same sources) from this build; the page itself
// is built from nothing.
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import { hostedFiles } from './hosted.mjs';

for (const name of ['TESS_SOURCE', 'TESS_NATIVE_BUILD', 'TESS_WEB_LIBS']) {
  if (!process.env[name]) throw new Error(`${name} is not set: run the tests through ctest in the web build`);
}
const SOURCE = process.env.TESS_SOURCE;
const BUILD_SECONDS = 1200;

// The tracked files as they stand (uncommitted changes included), as a clone would have them
// once committed; '' when the sources are no git work tree.
function snapshot() {
  const inTree = spawnSync('git', ['-C', SOURCE, 'rev-parse', '--is-inside-work-tree'], { encoding: 'utf8' });
  if (inTree.status !== 0) return '';
  const stash = spawnSync('git', ['-C', SOURCE, 'stash', 'create'], { encoding: 'utf8' });
  return stash.stdout.trim() || 'HEAD';
}

// Runs `command` with no terminal (the set-up's package step may not ask for a password); its
// output goes to `log`. Resolves to its exit status.
function run(command, args, options, log) {
  return new Promise((resolve) => {
    const out = fs.openSync(log, 'w');
    const child = spawn(command, args, { ...options, detached: true, stdio: ['ignore', out, out] });
    const timer = setTimeout(() => process.kill(-child.pid, 'SIGKILL'), BUILD_SECONDS * 1000);
    child.on('exit', (status) => {
      clearTimeout(timer);
      fs.closeSync(out);
      resolve(status);
    });
  });
}

function tail(file, count = 60) {
  return fs.readFileSync(file, 'utf8').split('\n').slice(-count).join('\n');
}

// python3 -m http.server on a free port of 127.0.0.1; resolves to { url, stop }.
function pythonServer(folder) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', ['-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', folder],
      { env: { ...process.env, PYTHONUNBUFFERED: '1' }, stdio: ['ignore', 'pipe', 'ignore'] });
    let said = '';
    server.stdout.on('data', (chunk) => {
      said += chunk;
      const port = /port (\d+)/.exec(said);
      if (port) resolve({ url: `http://127.0.0.1:${port[1]}/`, stop: () => server.kill() });
    });
    server.on('exit', (status) => reject(new Error(`python3 -m http.server ended (${status}): ${said}`)));
  });
}

// The files under a hosted name: itself, or every file of the folder it names.
function filesOf(root, name) {
  const at = path.join(root, name);
  if (!fs.statSync(at).isDirectory()) return [name];
  const inside = fs.readdirSync(at, { recursive: true }).map((n) => path.join(name, String(n)));
  return inside.filter((n) => fs.statSync(path.join(root, n)).isFile());
}

test('./setup page on a fresh copy of the tree builds every file a host copies, and they are served', async (t) => {
  const tree = snapshot();
  if (!tree) {
    t.skip(`${SOURCE} is no git work tree`);
    return;
  }
  const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'tess-fresh-'));
  try {
    const unpacked = spawnSync('sh', ['-c', 'git -C "$1" archive "$2" | tar -x -C "$3"', 'sh', SOURCE, tree, copy]);
    assert.equal(unpacked.status, 0, String(unpacked.stderr));
    const log = path.join(copy, 'setup.log');
    const status = await run(path.join(copy, 'setup'), ['page'], { cwd: copy }, log);
    assert.equal(status, 0, `./setup page failed:\n${tail(log)}`);

    const root = path.join(copy, 'build-web');
    const hosted = hostedFiles(path.join(copy, 'README.md'));
    const missing = hosted.filter((name) => !fs.existsSync(path.join(root, name)));
    assert.deepEqual(missing, [], 'files a host copies that ./setup page did not build');
    const server = await pythonServer(root);
    try {
      for (const name of hosted) {
        const files = filesOf(root, name);
        assert.notEqual(files.length, 0, `${name}/ is empty`);
        for (const file of files) {
          const response = await fetch(server.url + file.split(path.sep).join('/'));
          assert.equal(response.status, 200, file);
          const body = Buffer.from(await response.arrayBuffer());
          assert.equal(body.length, fs.statSync(path.join(root, file)).size, file);
          const type = response.headers.get('content-type');
          if (file.endsWith('.wasm')) assert.equal(type, 'application/wasm');
          if (file.endsWith('.js')) assert.match(type, /javascript/, file);
        }
      }
      // The address ./setup web prints opens the page, not a listing of the folder.
      const page = await (await fetch(server.url)).text();
      assert.equal(page, fs.readFileSync(path.join(root, 'index.html'), 'utf8'));
    } finally {
      server.stop();
    }
  } finally {
    fs.rmSync(copy, { recursive: true, force: true });
  }
});
