// The loading indicator: the bar and the megabytes so far, of the program's code before the
// game starts, of the data set's stream while the game waits for one of its files. It gives way
// to the first picture, and comes back over the last one while the game waits.
import { codeProgress } from './code.js';
import { dataProgress } from './files.js';
import { $ } from './notes.js';
import { tessaveril } from './tessaveril.js';

const MB = 1e6;
export function showProgress() {
  if ($('loading').hidden) return;
  const { done, total } = tessaveril.waiting ? dataProgress() : codeProgress;
  if (!total) return;
  $('loading-bar').style.width = Math.round((done / total) * 100) + '%';
  $('loading-text').textContent = `Loading Tessaveril\u2026 ${(done / MB).toFixed(1)} of ${(total / MB).toFixed(1)} MB`;
  if (tessaveril.progressAt === null) tessaveril.progressAt = performance.now();
}
setInterval(showProgress, 100);

export function hideLoading() {
  tessaveril.firstPictureAt = performance.now();
  $('loading').hidden = true;
}

// The game waits for a file of the data set (on), or goes on.
export function showWaiting(on) {
  tessaveril.waiting = on;
  if (on) tessaveril.waits += 1;
  $('loading').hidden = !on;
  showProgress();
}
