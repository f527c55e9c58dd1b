// Export and import of the saves: a plain tar file holding savedata/ and its files, the slot
// files byte for byte the desktop's, and beside the folder the settings file. An import is checked whole by the game's own reader
// before anything is replaced, and the page then starts again from the imported files.
import { $ } from './notes.js';
import { PLAYER, SAVES, exists, showPassingNote, store } from './storage.js';
import { makeTar, readTar } from './tar.js';
import { tessaveril } from './tessaveril.js';

const SAVE_FILES = ['file1.dat', 'file2.dat', 'file3.dat', 'file4.dat',
  'start1.dat', 'start2.dat', 'start3.dat', 'start4.dat', 'sys.dat'];
const IMPORTED_NOTE = 'tessaveril.imported';  // the import's note, shown after the restart it asks for
const SETTINGS_NAME = 'tessaveril.conf';
const SETTINGS = PLAYER + '/' + SETTINGS_NAME;
// A settings file is text; larger than this it is no settings file.
const SETTINGS_MOST = 65536;

function exportSaves() {
  const files = SAVE_FILES.filter((n) => exists(SAVES + '/' + n)).map((n) => ({
    name: n,
    bytes: FS.readFile(SAVES + '/' + n),
    mtime: Math.floor(FS.stat(SAVES + '/' + n).mtime.getTime() / 1000),
  }));
  const settings = exists(SETTINGS)
    ? [{ name: SETTINGS_NAME, bytes: FS.readFile(SETTINGS), mtime: Math.floor(FS.stat(SETTINGS).mtime.getTime() / 1000) }]
    : [];
  return makeTar('savedata', files, settings);
}

// Why the game would not read these bytes whole as the save file `name`; '' when it would.
function checkSaveFile(name, bytes) {
  const nameBytes = new TextEncoder().encode(name + '\0');
  const at = Module._malloc(nameBytes.length + bytes.length);
  HEAPU8.set(nameBytes, at);
  HEAPU8.set(bytes, at + nameBytes.length);
  const why = Module._WebCheckSaveFile(at, at + nameBytes.length, bytes.length);
  const text = why ? UTF8ToString(why) : '';
  Module._free(at);
  return text;
}

// Checks every file of an exported save folder and, only when all are sound, puts them in
// the save folder and stores them. Resolves to { ok, message }.
async function importSaves(bytes) {
  const refuse = (why) => ({ ok: false, message: 'Saves not imported: ' + why + '. Nothing was changed.' });
  // The session's journal starts from the files the page opened with: saves replaced under a
  // game in play would make it describe another game. Play is left first (which saves it).
  const screen = window.Module && Module.calledRun && !tessaveril.done ? tessaveril.state().screen : 'title';
  if (screen !== 'title' && screen !== 'loading') return refuse('a game is in play; leave it through the pause menu first');
  let entries;
  try {
    entries = readTar(bytes instanceof Uint8Array ? bytes : new Uint8Array(bytes));
  } catch (e) {
    return refuse('the file is no exported save folder (' + e.message + ')');
  }
  const files = new Map();
  let settings = null;
  for (const e of entries) {
    if (e.type === '5' || e.type === 'x' || e.type === 'g') continue; // folders, extended headers
    if (e.name.replace(/^\.\//, '') === SETTINGS_NAME) {
      // The settings file as it was exported: a line the game does not understand is named
      // when it starts, as for a file written by hand.
      if (settings) return refuse(SETTINGS_NAME + ' is there twice');
      if (e.bytes.length > SETTINGS_MOST || e.bytes.includes(0)) return refuse(SETTINGS_NAME + ' is no settings file');
      settings = e.bytes;
      continue;
    }
    const name = e.name.replace(/^\.\//, '').replace(/^savedata\//, '');
    if (e.type !== '0' && e.type !== '7') return refuse(e.name + ' is not a plain file');
    if (!SAVE_FILES.includes(name)) return refuse(e.name + ' is not one of the game\u2019s save files');
    if (files.has(name)) return refuse(name + ' is there twice');
    const why = checkSaveFile(name, e.bytes);
    if (why) return refuse(name + ': ' + why);
    files.set(name, e.bytes);
  }
  if (files.size === 0) return refuse('the file holds no save files');
  try {
    if (!exists(SAVES)) FS.mkdir(SAVES);
    for (const [name, data] of files) {
      const temp = SAVES + '/.' + name + '.import';
      FS.writeFile(temp, data);
      FS.rename(temp, SAVES + '/' + name);
    }
    if (settings) {
      FS.writeFile(SETTINGS + '.import', settings);
      FS.rename(SETTINGS + '.import', SETTINGS);
    }
  } catch (e) {
    return { ok: false, message: 'Saves not imported: the save folder cannot be written.' };
  }
  await store();
  const names = [...files.keys(), ...(settings ? [SETTINGS_NAME] : [])].join(', ');
  return { ok: true, message: 'Imported ' + names + '. The slot menu shows them from its next opening.' };
}

// The buttons, and the calls for whoever drives the page.
export function setUpSaveButtons() {
  $('export').addEventListener('click', () => TessJournal.download(exportSaves(), 'tessaveril-saves.tar', 'application/x-tar'));
  $('import').addEventListener('click', () => $('import-file').click());
  $('import-file').addEventListener('change', async (e) => {
    const file = e.target.files[0];
    e.target.value = '';
    if (!file) return;
    const result = await importSaves(new Uint8Array(await file.arrayBuffer()));
    if (result.ok) {
      // The page starts again from the imported files, so that the session and its journal
      // start from them; the note is shown after the restart.
      sessionStorage.setItem(IMPORTED_NOTE, result.message);
      location.reload();
      return;
    }
    showPassingNote(result.message);
  });
  tessaveril.exportSaves = exportSaves;
  tessaveril.importSaves = importSaves;
}

// At the first picture after an import's restart: what was imported.
export function showImportedNote() {
  const imported = sessionStorage.getItem(IMPORTED_NOTE);
  if (!imported) return;
  sessionStorage.removeItem(IMPORTED_NOTE);
  showPassingNote(imported);
}
