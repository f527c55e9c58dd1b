// The touch controls: a direction pad and the buttons, shown once a touch is seen, until a
// key, or a controller's button or stick, hides them until the next touch.
import { $ } from './notes.js';

const DIRECTIONS = { down: 1, left: 2, right: 4, up: 8 };
const STICK_IN_USE = 0.5;

export function setUpTouchControls() {
  const touchLayer = $('touch');
  const pad = $('touch-pad');
  const knob = $('touch-knob');

  // The pad's bits for a finger at (x, y): a direction counts beyond a third of the pad's
  // radius from its centre, two at once on the diagonals.
  function padBits(x, y) {
    const r = pad.getBoundingClientRect();
    const dx = (x - (r.left + r.width / 2)) / (r.width / 2);
    const dy = (y - (r.top + r.height / 2)) / (r.height / 2);
    if (Math.hypot(dx, dy) < 0.33) return 0;
    const angle = Math.atan2(dy, dx); // 0 right, pi/2 down
    let bits = 0;
    const near = (a) => Math.abs(Math.atan2(Math.sin(angle - a), Math.cos(angle - a))) < (3 * Math.PI) / 8;
    if (near(0)) bits |= DIRECTIONS.right;
    if (near(Math.PI / 2)) bits |= DIRECTIONS.down;
    if (near(Math.PI)) bits |= DIRECTIONS.left;
    if (near(-Math.PI / 2)) bits |= DIRECTIONS.up;
    return bits;
  }

  // The pad fingers: each finger that started on the pad steers until it is lifted.
  const padFingers = new Set();
  function onTouch(e) {
    if (e.type === 'touchstart') {
      for (const t of e.changedTouches) if (pad.contains(document.elementFromPoint(t.clientX, t.clientY))) padFingers.add(t.identifier);
    }
    if (e.type === 'touchend' || e.type === 'touchcancel') {
      for (const t of e.changedTouches) padFingers.delete(t.identifier);
    }
    // The layer keeps the browser's own handling of touches off (no zoom, no menus), which takes
    // the click away from its one plain button too: a finger lifted on it clicks it.
    if (e.type === 'touchend') {
      for (const t of e.changedTouches) {
        const target = document.elementFromPoint(t.clientX, t.clientY);
        const button = target && target.closest && target.closest('#touch-options');
        if (button) button.click();
      }
    }
    let bits = 0;
    let knobAt = null;
    for (const button of touchLayer.querySelectorAll('.touch-button')) button.classList.remove('held');
    for (const t of e.touches) {
      if (padFingers.has(t.identifier)) {
        bits |= padBits(t.clientX, t.clientY);
        knobAt = t;
        continue;
      }
      const target = document.elementFromPoint(t.clientX, t.clientY);
      const button = target && target.closest && target.closest('.touch-button');
      if (button && touchLayer.contains(button)) {
        bits |= Number(button.dataset.bits);
        button.classList.add('held');
      }
    }
    if (knobAt) {
      const r = pad.getBoundingClientRect();
      const dx = Math.max(-1, Math.min(1, (knobAt.clientX - r.left - r.width / 2) / (r.width / 2)));
      const dy = Math.max(-1, Math.min(1, (knobAt.clientY - r.top - r.height / 2) / (r.height / 2)));
      knob.style.transform = `translate(${dx * 80}%, ${dy * 80}%)`;
    } else {
      knob.style.transform = '';
    }
    if (window.Module && Module.calledRun) Module._WebSetTouchBits(bits);
    e.preventDefault();
  }

  function showTouchControls() {
    touchLayer.hidden = false;
    document.body.classList.add('touch');
    watchControllers();
  }

  function hideTouchControls() {
    if (touchLayer.hidden) return;
    touchLayer.hidden = true;
    if (window.Module && Module.calledRun) Module._WebSetTouchBits(0);
  }

  function controllerInUse() {
    const pads = navigator.getGamepads ? navigator.getGamepads() : [];
    for (const p of pads) {
      if (!p || !p.connected) continue;
      if (p.buttons.some((b) => b.pressed) || p.axes.some((a) => Math.abs(a) > STICK_IN_USE)) return true;
    }
    return false;
  }

  // Controllers send no events: looked at once an animation frame while the controls show.
  let watching = false;
  function watchControllers() {
    if (watching) return;
    watching = true;
    const look = () => {
      if (touchLayer.hidden) {
        watching = false;
        return;
      }
      if (controllerInUse()) hideTouchControls();
      requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
  }

  for (const type of ['touchstart', 'touchmove', 'touchend', 'touchcancel']) {
    touchLayer.addEventListener(type, onTouch, { passive: false });
  }
  window.addEventListener('touchstart', showTouchControls, { capture: true, passive: true });
  window.addEventListener('keydown', hideTouchControls, { capture: true, passive: true });
}
