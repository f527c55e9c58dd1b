// The page around the game, started by index.html; each part in a module of js/:
//   tessaveril.js  window.tessaveril, for whoever drives the page (what it holds is listed there)
//   version.js     the page's version, on the address of every file of the program
//   loading.js     the loading indicator        code.js     the program, packed and checked
//   files.js       the data set, arriving while the game runs
//   session.js     what this opening plays: journal.js's resume or watched run, a replay, a recording
//   storage.js     the player's files in the browser's storage (IndexedDB)
//   saves.js       export and import of saves (tar.js: the tar files they travel in)
//   offline.js     the service worker (sw.js): installed and offline play, a new version's turn
//   sound.js       the sound context          fullscreen.js  full screen
//   touch.js       the touch controls         phone.js       phones: no browser gestures, vibration
//   options.js     the options' buttons, and what of the options the page applies itself
//   notes.js       what the page says beside the game, and its end on a failure
import { codeArrived, fetchProgram, reloadOnce, runProgram, startCode } from './js/code.js';
import { attachData, dataComplete, dataFailed, startData, streamData } from './js/files.js';
import { setUpFullscreen } from './js/fullscreen.js';
import { hideLoading, showWaiting } from './js/loading.js';
import { $, fail } from './js/notes.js';
import { keepFile, keepForOffline, newVersionTakesOver } from './js/offline.js';
import { optionsStarted, settingsChanged, setUpOptions } from './js/options.js';
import { showAidNote } from './js/aid_notes.js';
import { setUpPhone } from './js/phone.js';
import { setUpSaveButtons, showImportedNote } from './js/saves.js';
import { prepareSession } from './js/session.js';
import { setUpSound } from './js/sound.js';
import { askLastingStorageWhenInstalled, mountPlayerFolder, store } from './js/storage.js';
import { tessaveril } from './js/tessaveril.js';
import { setUpTouchControls } from './js/touch.js';
import { versioned } from './js/version.js';

// A data set's stream of another build loads the page once more, as another version's code does.
const RELOADED_FOR_DATA = 'tessaveril.reloadedForData';

async function start() {
  // The program and the data set's first pack are on their way at once (index.html asks for
  // them ahead too); the data set's stream follows the code, so that the two do not share the
  // link.
  startData(versioned('tessaveril.data'), (bytes) => keepFile('tessaveril.data', bytes));
  fetchProgram();
  codeArrived.then(() => streamData(versioned('tessaveril.stream.data'), (all) => keepFile('tessaveril.stream.data', all)));
  dataFailed.then((why) => reloadOnce(RELOADED_FOR_DATA, why)).catch((e) => fail('The game could not be loaded: ' + e.message));
  dataComplete.then(() => sessionStorage.removeItem(RELOADED_FOR_DATA));
  // A new version waiting takes over at this start, before any game, unless a journal was left
  // open: only the version that wrote it can resume it, so the update waits until a start
  // that finds none.
  if (!(await TessJournal.isOpen()) && await newVersionTakesOver()) return;
  const session = await prepareSession();
  if (!session) return;

  window.Module = {
    canvas: $('canvas'),
    locateFile: versioned,
    instantiateWasm: startCode,
    arguments: session.args,
    preRun: [() => {
      mountPlayerFolder(session.watching);
      session.writeFiles();
    }],
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onAbort: (what) => fail('The game stopped: ' + what),
    page: {
      busy: 0,
      store,
      pictureShown(screen) {
        if (!(screen in tessaveril.shownAt)) tessaveril.shownAt[screen] = performance.now();
      },
      waiting: showWaiting,
      firstPicture() {
        hideLoading();
        showImportedNote();
        keepForOffline();
        optionsStarted();
      },
      settingsChanged,
      aidNote: showAidNote,
      shot(name, pixels) {
        tessaveril.shots[name] = new Uint8Array(pixels);
      },
      finished(status, message) {
        tessaveril.status = status;
        if (message) fail(message);
        else if (session.replay === null) $('ended').hidden = false;
        TessJournal.finished(status, message);
        tessaveril.done = true;
      },
    },
  };
  TessJournal.attach(window.Module, tessaveril);
  attachData(window.Module);
  runProgram();
}

askLastingStorageWhenInstalled();
setUpSound();
setUpFullscreen();
setUpSaveButtons();
$('again').addEventListener('click', () => location.reload());
setUpTouchControls();
setUpPhone();
setUpOptions();
start();
