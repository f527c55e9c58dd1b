// Sound: browsers start it suspended until the player's first key, click or touch; a hidden
// tab's game sleeps (no animation frames reach it), and so does its sound.
//   tessaveril.audioState()  the sound context's state ('none' before the mixer opens)
//   tessaveril.soundLevel()  how loud the mix is, for whoever drives the page (see below)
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
  tessaveril.soundLevel = soundLevel;
}

// The level of the mix over its last moment (about 0.7 s), in dB under full scale, as SDL's
// node hands it to the sound context; null before the mixer has opened, and on the first call,
// which starts listening: an analyser beside the speakers, which a game nobody asks never has.
let listener = null;
function soundLevel() {
  const ctx = audioContext();
  const mix = ctx && Module.SDL2.audio && Module.SDL2.audio.scriptProcessorNode;
  if (!mix) return null;
  if (!listener || listener.context !== ctx) {
    listener = ctx.createAnalyser();
    listener.fftSize = 32768;
    mix.connect(listener);
    return null;
  }
  const samples = new Float32Array(listener.fftSize);
  listener.getFloatTimeDomainData(samples);
  let sum = 0;
  for (const s of samples) sum += s * s;
  return 10 * Math.log10(Math.max(sum / samples.length, 1e-20));
}
