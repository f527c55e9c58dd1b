// The options: the game's own menu over its picture (src/platform/options_menu.cpp), opened by
// F1, the controller's Back or the Options buttons of the bar and the touch layout. The page
// applies what is its own of them: the picture's scaling and the touch controls.
//   tessaveril.optionsOpen  whether the menu is open (no frame of the game runs meanwhile)
import { $ } from './notes.js';
import { tessaveril } from './tessaveril.js';

const running = () => window.Module && Module.calledRun;

// Whole multiples: the canvas at the largest multiple of 640 x 480 its place holds (fitted
// when none does).
let wholeMultiples = false;
function fitPicture() {
  const canvas = $('canvas');
  canvas.style.width = '';
  if (!wholeMultiples) return;
  const place = $('screen').getBoundingClientRect();
  const ratio = window.devicePixelRatio || 1;
  const k = Math.floor(Math.min((place.width * ratio) / 640, (place.height * ratio) / 480));
  if (k >= 1) canvas.style.width = (640 * k) / ratio + 'px';
}

// The settings the page applies, as the game holds them now (Module.page.settingsChanged).
export function settingsChanged(optionsOpen) {
  if (!running()) return;
  const picture = Module._WebPageSetting(0);
  $('canvas').classList.toggle('smooth', (picture & 2) !== 0);
  document.body.classList.toggle('options-open', optionsOpen);
  wholeMultiples = (picture & 1) !== 0;
  fitPicture();
  const root = document.documentElement.style;
  root.setProperty('--touch-size', String(Module._WebPageSetting(1) / 100));
  root.setProperty('--touch-opacity', String(Module._WebPageSetting(2) / 100));
  document.body.classList.toggle('pad-right', Module._WebPageSetting(3) !== 0);
}

// Once the game shows its first picture: its settings applied, and the labels the keyboard's
// layout shows for the keys the options name.
export function optionsStarted() {
  settingsChanged(false);
  if (navigator.keyboard && navigator.keyboard.getLayoutMap) {
    navigator.keyboard.getLayoutMap().then((map) => {
      map.forEach((label, code) => Module.ccall('WebSetKeyLabel', null, ['string', 'string'], [code, label]));
    }).catch(() => {});
  }
}

export function setUpOptions() {
  const open = () => { if (running()) Module._WebOpenOptions(); };
  $('options').addEventListener('click', open);
  $('touch-options').addEventListener('click', open);
  window.addEventListener('resize', fitPicture);
  document.addEventListener('fullscreenchange', fitPicture);
  Object.defineProperty(tessaveril, 'optionsOpen', { get: () => (running() ? Module._WebOptionsOpen() !== 0 : false) });
}

// Whether a hit vibrates the phone: the options' `vibration`.
export function vibrationOn() {
  return !running() || Module._WebPageSetting(4) !== 0;
}
