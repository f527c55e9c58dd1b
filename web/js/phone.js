// Phones: no browser gesture (scroll, zoom, selection, menu) on the page, and a short
// vibration when the heroine is hit (her hit points fall in play), unless the player turned it
// off in the options (the settings file's `vibration`).
import { vibrationOn } from './options.js';
import { tessaveril } from './tessaveril.js';

const VIBRATION_MS = 40;

export function setUpPhone() {
  for (const type of ['contextmenu', 'selectstart', 'dblclick', 'gesturestart']) {
    window.addEventListener(type, (e) => e.preventDefault(), { capture: true });
  }

  let lastHp = -1;
  function watchHits() {
    if (window.Module && Module.calledRun && !tessaveril.done) {
      const hp = Module._WebHeroHp();
      if (hp >= 0 && lastHp >= 0 && hp < lastHp && vibrationOn() && typeof navigator.vibrate === 'function') {
        navigator.vibrate(VIBRATION_MS);
      }
      lastHp = hp;
    }
    requestAnimationFrame(watchHits);
  }
  requestAnimationFrame(watchHits);
}
