// window.tessaveril, for whoever drives the page:
//   frames  game frames run since the page loaded      done    true once the game has ended
//   dropped game frames given up to the page's clock (the page fell too far behind it)
//   pad     the pad word the game read last           shots   pixels of a script's `shot`s
//   busy    milliseconds the game kept the page busy  storage 'lasting' or 'session'
//   version the page's version (its files' hash)      firstPictureAt, progressAt (page clock)
//   shownAt each screen's first picture on the canvas (page clock), by the runner's names
//   waits   times the game waited for a file of the data set still on its way; waiting: now
//   exportSaves(), importSaves(bytes), recording(), audioState(), soundLevel(), optionsOpen
//   state(), shareLink(), journal() and the rest of journal.js
// The other modules add their calls to it.
import { VERSION } from './version.js';

export const tessaveril = window.tessaveril = {
  done: false,
  status: null,
  shots: {},
  storage: 'loading', // 'lasting', or 'session' when saves last only until the page closes
  startedAt: performance.now(),
  firstPictureAt: null,
  progressAt: null, // when the loading bar first showed the megabytes downloaded
  version: VERSION,
  shownAt: {},
  waits: 0,
  waiting: false,
};
Object.defineProperty(tessaveril, 'frames', {
  get: () => (window.Module && Module.calledRun ? Module._WebFramesRun() : 0),
});
Object.defineProperty(tessaveril, 'dropped', {
  get: () => (window.Module && Module.calledRun ? Module._WebFramesDropped() : 0),
});
// Milliseconds the game has kept the page busy, for measuring its cost.
Object.defineProperty(tessaveril, 'busy', { get: () => (window.Module ? Module.page.busy : 0) });
Object.defineProperty(tessaveril, 'pad', {
  get: () => (window.Module && Module.calledRun ? Module._WebPadRead() : 0),
});
