// The program, packed: tessaveril.wasm.gz is 1.1 MB where tessaveril.wasm is 2.8, and
// tessaveril.js.gz a quarter of tessaveril.js, unpacked by the browser itself
// (DecompressionStream) whatever the server does; the code is compiled as it arrives. Browsers
// without it take tessaveril.wasm and tessaveril.js as they are. Both are fetched as the page
// starts (fetchProgram), which index.html asks for ahead too.
import { fail } from './notes.js';
import { keepFile } from './offline.js';
import { CODE_HASH, versioned } from './version.js';

const PACKED = typeof DecompressionStream === 'function';
const CODE_NAME = PACKED ? 'tessaveril.wasm.gz' : 'tessaveril.wasm';
const PROGRAM_NAME = PACKED ? 'tessaveril.js.gz' : 'tessaveril.js';
const GZIP = [0x1f, 0x8b];
const isGzip = (bytes) => bytes.length > 1 && bytes[0] === GZIP[0] && bytes[1] === GZIP[1];

// The code's bytes so far and in all (for the loading bar); codeArrived once the last has come.
export const codeProgress = { done: 0, total: 0 };
let arrived;
export const codeArrived = new Promise((resolve) => { arrived = resolve; });
let code = null;     // the code compiled (a WebAssembly.Module)
let program = null;  // the address the program's script runs from

// The code must be the one this page was built with: a server that ignores the files' ?v= and
// was given a new version while this page loaded would otherwise pair this page with another
// version's code. Such a page is loaded once more (the new page then comes with its own files);
// a page that still gets another version's says so and runs nothing. `key` notes in the tab's
// session storage that it has been loaded again for that reason.
const RELOADED_FOR_CODE = 'tessaveril.reloadedForCode';
export function reloadOnce(key, why) {
  if (!sessionStorage.getItem(key)) {
    sessionStorage.setItem(key, '1');
    location.reload();
    return new Promise(() => {});
  }
  throw new Error(why + '; reload the page later');
}

async function checkCode(bytes) {
  if (!CODE_HASH || !(window.crypto && crypto.subtle)) return;  // no hashing outside HTTPS
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
  const hex = Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('');
  if (hex === CODE_HASH) {
    sessionStorage.removeItem(RELOADED_FOR_CODE);
    return;
  }
  await reloadOnce(RELOADED_FOR_CODE, 'the server gave code of another version than this page\u2019s');
}

// The code as it arrives, counted, unpacked and compiled on the way; resolves to the module once
// its bytes are checked.
async function fetchCode() {
  const response = await fetch(versioned(CODE_NAME), { credentials: 'same-origin' });
  if (!response.ok) throw new Error(CODE_NAME + ' cannot be read (' + response.status + ')');
  codeProgress.total = Number(response.headers.get('Content-Length')) || 0;
  const fetched = [];  // as it came, for the worker's cache
  const reader = response.body.getReader();
  const take = (value) => {
    fetched.push(value);
    codeProgress.done += value.length;
    return value;
  };
  const first = await reader.read();
  const arriving = new ReadableStream({
    start(controller) {
      if (!first.done) controller.enqueue(take(first.value));
    },
    async pull(controller) {
      const { done, value } = await reader.read();
      if (done) {
        arrived();
        controller.close();
      } else {
        controller.enqueue(take(value));
      }
    },
  });
  // A server that marks .gz files as gzip-encoded has the browser unpack them already.
  const packed = PACKED && !first.done && isGzip(first.value);
  const [toCompile, toCheck] = (packed ? arriving.pipeThrough(new DecompressionStream('gzip')) : arriving).tee();
  const compiled = typeof WebAssembly.compileStreaming === 'function'
    ? WebAssembly.compileStreaming(new Response(toCompile, { headers: { 'Content-Type': 'application/wasm' } }))
    : new Response(toCompile).arrayBuffer().then((bytes) => WebAssembly.compile(bytes));
  compiled.catch(() => {});
  await checkCode(new Uint8Array(await new Response(toCheck).arrayBuffer()));
  keepFile(CODE_NAME, new Blob(fetched));
  return compiled;
}

// The program's script, unpacked and run from memory where it comes packed.
async function fetchScript() {
  if (!PACKED) return versioned(PROGRAM_NAME);
  const response = await fetch(versioned(PROGRAM_NAME), { credentials: 'same-origin' });
  if (!response.ok) throw new Error(PROGRAM_NAME + ' cannot be read (' + response.status + ')');
  const bytes = new Uint8Array(await response.arrayBuffer());
  keepFile(PROGRAM_NAME, bytes);
  const text = isGzip(bytes) ? new Blob([bytes]).stream().pipeThrough(new DecompressionStream('gzip')) : bytes;
  return URL.createObjectURL(new Blob([await new Response(text).arrayBuffer()], { type: 'text/javascript' }));
}

// Starts fetching the code and the program's script.
export function fetchProgram() {
  code = fetchCode();
  code.catch(() => {});
  program = fetchScript();
}

// Runs the program's script: a <script> element from where it was put.
export function runProgram() {
  const element = document.createElement('script');
  element.onerror = () => fail('The game could not be loaded.');
  program.then((src) => {
    element.src = src;
    document.body.appendChild(element);
  }, (e) => fail('The game could not be loaded: ' + e.message));
}

// Emscripten's Module.instantiateWasm: the instance goes to `receive` once it is made.
export function startCode(imports, receive) {
  code
    .then((module) => WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module)))
    .catch((e) => fail('The game could not be loaded: ' + e.message));
  return {};
}
