// What this opening of the page plays: by journal.js, a journal left open to resume, a run to
// watch, or a new journal; then index.html?replay=FILE, the runner script FILE (a path inside
// the page's folder) played as `tessaveril --replay` does, and index.html?record, a recording
// of the session's input (tessaveril.recording()).
import { fail } from './notes.js';
import { exists } from './storage.js';
import { tessaveril } from './tessaveril.js';

export const params = new URLSearchParams(location.search);
const SESSION = '/session';
const REPLAY_FILE = SESSION + '/replay.txt';
const RECORD_FILE = SESSION + '/record.txt';

// A replay's script: a path inside the page's own folder, never another site's.
async function fetchScript(name) {
  const plain = /^[A-Za-z0-9_][A-Za-z0-9_.\-/]*$/.test(name) &&
    name.split('/').every((part) => part !== '' && part !== '.' && part !== '..');
  const url = new URL(name, location.href);
  if (!plain || url.origin !== location.origin) {
    throw new Error('replay=' + name + ' is not a file inside the page\u2019s folder');
  }
  const response = await fetch(url, { cache: 'no-store' });
  if (!response.ok) throw new Error('the script ' + name + ' cannot be read (' + response.status + ')');
  return new Uint8Array(await response.arrayBuffer());
}

// Resolves to { args, watching, replay, writeFiles() } for the game's start, where writeFiles
// puts the session's files in place before it; or to null when the page cannot play what it
// was opened for, which it then says.
export async function prepareSession() {
  const session = await TessJournal.prepare();
  if (session.error) {
    tessaveril.status = 2;
    tessaveril.done = true;
    fail(session.error);
    return null;
  }
  const args = session.args.slice();
  let script = null;
  const replay = session.watching ? null : params.get('replay');
  if (replay !== null) {
    try {
      script = await fetchScript(replay);
    } catch (e) {
      fail(e.message);
      return null;
    }
    args.push('--replay', REPLAY_FILE);
  }
  if (params.has('record')) args.push('--record', RECORD_FILE);
  const writeFiles = () => {
    FS.mkdir(SESSION);
    if (script) FS.writeFile(REPLAY_FILE, script);
    for (const [name, bytes] of Object.entries(session.files)) FS.writeFile(name, bytes);
  };
  return { args, watching: session.watching, replay, writeFiles };
}

tessaveril.recording = () => (exists(RECORD_FILE) ? FS.readFile(RECORD_FILE, { encoding: 'utf8' }) : null);
