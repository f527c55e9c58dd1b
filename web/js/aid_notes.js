// The play aids' notes over the game's picture ("Paused", "Saved to slot 1"): each a canvas of
// its own laid over the game's canvas, never drawn into it, so that the game's picture and its
// shots stay the game's own. The game draws them (src/platform/web/display.cpp); the page puts
// them where they go on the canvas as it is sized now.

const notes = [];  // by which: { canvas, place } (place in the 640 x 480 picture's units)
let watching = false;

function place(note) {
  const game = document.getElementById('canvas');
  const s = note.canvas.style;
  const kx = game.offsetWidth / 640, ky = game.offsetHeight / 480;
  s.left = `${game.offsetLeft + note.place.x * kx}px`;
  s.top = `${game.offsetTop + note.place.y * ky}px`;
  s.width = `${note.place.w * kx}px`;
  s.height = `${note.place.h * ky}px`;
}

function placeAll() {
  for (const note of notes) if (note && !note.canvas.hidden) place(note);
}

// image: an ImageData to show over `at`, or null for the one shown; opacity 0 hides it.
export function showAidNote(which, image, at, opacity) {
  let note = notes[which];
  if (!note) {
    const canvas = document.createElement('canvas');
    canvas.className = 'aid-note';
    canvas.setAttribute('aria-hidden', 'true');
    document.getElementById('screen').appendChild(canvas);
    note = notes[which] = { canvas, place: at };
  }
  if (!watching) {
    watching = true;
    new ResizeObserver(placeAll).observe(document.getElementById('canvas'));
  }
  if (image) {
    note.canvas.width = image.width;
    note.canvas.height = image.height;
    note.canvas.getContext('2d').putImageData(image, 0, 0);
    note.place = at;
  }
  note.canvas.hidden = opacity <= 0;
  note.canvas.style.opacity = String(opacity);
  if (!note.canvas.hidden) place(note);
}
