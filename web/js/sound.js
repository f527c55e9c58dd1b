// Sound: browsers start it suspended until the player's first key, click or touch; a hidden
// tab's game sleeps (no animation frames reach it), and so does its sound.
import { tessaveril } from './tessaveril.js';

function audioContext() {
  return window.Module && Module.SDL2 && Module.SDL2.audioContext;
}

let pausedSound = false;
function wakeSound() {
  const ctx = audioContext();
  if (ctx && ctx.state === 'suspended' && !document.hidden) ctx.resume().catch(() => {});
}

export function setUpSound() {
  for (const type of ['keydown', 'pointerdown', 'touchstart', 'mousedown']) {
    window.addEventListener(type, wakeSound, { capture: true, passive: true });
  }
  document.addEventListener('visibilitychange', () => {
    const ctx = audioContext();
    if (!ctx) return;
    if (document.hidden && ctx.state === 'running') {
      pausedSound = true;
      ctx.suspend().catch(() => {});
    } else if (!document.hidden && pausedSound) {
      pausedSound = false;
      ctx.resume().catch(() => {});
    }
  });
  tessaveril.audioState = () => {
    const ctx = audioContext();
    return ctx ? ctx.state : 'none';
  };
}
