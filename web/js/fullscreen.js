// Full screen: the button, F11 and Alt+Enter.
import { $ } from './notes.js';

function toggleFullscreen() {
  if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
  else if ($('screen').requestFullscreen) $('screen').requestFullscreen().catch(() => {});
}

export function setUpFullscreen() {
  // A page embedded in another site's without its leave (an <iframe> with no allow="fullscreen"),
  // or a browser without full screen (an iPhone's), offers no button that cannot work.
  $('fullscreen').hidden = !document.fullscreenEnabled;
  $('fullscreen').addEventListener('click', toggleFullscreen);
  window.addEventListener('keydown', (e) => {
    if (e.code === 'F11' || (e.altKey && e.code === 'Enter')) {
      e.preventDefault();
      if (!e.repeat) toggleFullscreen();
    }
  }, true);
}
