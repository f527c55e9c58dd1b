// The data set, arriving while the game runs (the packs of tools/web/pack_data.py):
// tessaveril.data holds what the game's first frame needs, behind the index of every file;
// tessaveril.stream.data the rest, in the order the game wants them (the title's files, the
// music, map 1 and the heroine, then the rest). The game starts once the first pack is written
// into its file system; each file of the stream is written there as soon as its last byte has
// come and the game is told (WebFileArrived), so that a picture or sound loaded before is filled
// then; a draw or play of one still missing waits for it (the loading bar shows meanwhile).
//   startData(url, keep)   fetches the first pack (url: its address with the page's version);
//                          keep(bytes) is given the whole of it
//   streamData(url, keep)  fetches the stream (the page calls it once the code has arrived, so
//                          that the two do not share the link); keep(blob) is given the whole
//                          of it once every file has come
//   attachData(Module)     writes the packs into the game's file system as they come
//   dataProgress()         { done, total } bytes of the stream
//   dataComplete           resolves once every file has arrived
//   dataFailed             resolves to a message if the stream is not this page's

const STREAM_HEAD = 'tessaveril stream ';
const RETRY_MS = 2000;

let index = null;    // resolves to { files, streamBytes, mark }
let indexed = null;  // the same once it has
let module = null;
let ready = false;        // the game's runtime is up: arrivals are written and told at once
const arrived = [];       // stream files whole before that
let done = 0;
let total = 0;
let finish;
let fail;
const complete = new Promise((resolve) => { finish = resolve; });
const failed = new Promise((resolve) => { fail = resolve; });

// The first pack's index: its lines up to the first empty one.
function readIndex(bytes) {
  let end = 0;
  while (end + 1 < bytes.length && !(bytes[end] === 10 && bytes[end + 1] === 10)) end++;
  const lines = new TextDecoder().decode(bytes.subarray(0, end)).split('\n');
  if (lines[0] !== 'tessaveril files 1' || !lines[1].startsWith('stream ')) throw new Error('the data set is damaged');
  const [, streamBytes, mark] = lines[1].split(' ');
  const files = lines.slice(2).map((line) => {
    const [pack, size, width, height, path] = line.split(' ');
    return { pack: Number(pack), size: Number(size), width: Number(width), height: Number(height), path };
  });
  let at = end + 2;
  for (const f of files) {
    if (f.pack !== 0) continue;
    f.bytes = bytes.subarray(at, at + f.size);
    at += f.size;
  }
  if (at !== bytes.length) throw new Error('the data set is damaged');
  return { files, streamBytes: Number(streamBytes), mark };
}

function start(url, keep) {
  index = fetch(url, { credentials: 'same-origin' })
    .then((response) => {
      if (!response.ok) throw new Error('the data set cannot be read (' + response.status + ')');
      return response.arrayBuffer();
    })
    .then((buffer) => {
      indexed = readIndex(new Uint8Array(buffer));
      keep(buffer);
      total = indexed.streamBytes - (STREAM_HEAD.length + indexed.mark.length + 1);
      return indexed;
    });
  return index;
}

function write(path, bytes) {
  FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
  FS.writeFile(path, bytes);
}

// Tells the game about a file by its path: fn is _WebFileComing or _WebFileArrived.
function tell(fn, path, ...rest) {
  const name = new TextEncoder().encode(path + '\0');
  const at = module._malloc(name.length);
  HEAPU8.set(name, at);
  fn(at, ...rest);
  module._free(at);
}

function deliver(file, bytes) {
  if (!ready) {
    arrived.push([file, bytes]);
    return;
  }
  write(file.path, bytes);
  tell(module._WebFileArrived, file.path);
}

// Reads the stream, file by file; a broken link is tried again, the bytes already had skipped.
async function stream(url, keep) {
  const { files, mark } = await index;
  const later = files.filter((f) => f.pack === 1);
  const head = STREAM_HEAD.length + mark.length + 1;
  let had = 0;  // bytes of the stream taken so far, its head line included
  let next = 0; // the file being read
  let filling = later.length ? new Uint8Array(later[0].size) : null;
  let filled = 0;
  const headBytes = new Uint8Array(head);
  const whole = [headBytes];
  while (next < later.length) {
    try {
      const response = await fetch(url, { credentials: 'same-origin' });
      if (!response.ok) throw new Error('status ' + response.status);
      const reader = response.body.getReader();
      let skip = had;  // a new fetch starts from the beginning
      for (;;) {
        const { done: ended, value } = await reader.read();
        if (ended) break;
        let chunk = value;
        if (skip) {
          const n = Math.min(skip, chunk.length);
          chunk = chunk.subarray(n);
          skip -= n;
        }
        while (chunk.length) {
          if (had < head) {
            const n = Math.min(head - had, chunk.length);
            headBytes.set(chunk.subarray(0, n), had);
            had += n;
            chunk = chunk.subarray(n);
            if (had === head && new TextDecoder().decode(headBytes) !== STREAM_HEAD + mark + '\n') {
              fail('the server gave the data set of another version than this page\u2019s');
              return;
            }
            continue;
          }
          const n = Math.min(filling.length - filled, chunk.length);
          filling.set(chunk.subarray(0, n), filled);
          filled += n;
          had += n;
          done += n;
          chunk = chunk.subarray(n);
          if (filled === filling.length) {
            deliver(later[next], filling);
            whole.push(filling);
            next += 1;
            filling = next < later.length ? new Uint8Array(later[next].size) : null;
            filled = 0;
            if (!filling) break;
          }
        }
        if (!filling) break;
      }
      if (next < later.length) throw new Error('it was cut short');
    } catch (e) {
      console.warn('tessaveril: the data set\u2019s stream broke off (' + e.message + '); trying again');
      await new Promise((resolve) => setTimeout(resolve, RETRY_MS));
    }
  }
  keep(new Blob(whole));
  finish();
}

// The first pack is written before the game starts; the stream's files are named to the game
// as coming before its main() runs, those already whole written at once.
function attach(m) {
  module = m;
  m.preRun = m.preRun || [];
  m.preRun.push(() => {
    m.addRunDependency('data-set');
    index.then(({ files }) => {
      for (const f of files) if (f.pack === 0) write(f.path, f.bytes);
      m.removeRunDependency('data-set');
    }, (e) => m.onAbort && m.onAbort(e.message));
  });
  const initialized = m.onRuntimeInitialized;
  // (The index is in by then: the first pack holds the game back until it is.)
  m.onRuntimeInitialized = () => {
    const whole = new Set(arrived.map(([f]) => f));
    for (const f of indexed.files) if (f.pack === 1 && !whole.has(f)) tell(m._WebFileComing, f.path, f.width, f.height);
    for (const [f, bytes] of arrived) write(f.path, bytes);
    arrived.length = 0;
    ready = true;
    if (initialized) initialized();
  };
}

export const dataProgress = () => ({ done, total });
export { start as startData, stream as streamData, attach as attachData, complete as dataComplete, failed as dataFailed };
