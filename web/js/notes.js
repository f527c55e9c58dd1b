// What the page says to the player beside the game: a note under the screen, and the end of
// the game with a reason when it cannot go on.

export const $ = (id) => document.getElementById(id);

export function showNote(text) {
  const note = $('note');
  note.textContent = text;
  note.hidden = !text;
}

export function fail(text) {
  console.error('tessaveril: ' + text);
  $('loading').hidden = true;
  $('ended-text').textContent = text;
  $('ended').hidden = false;
}
