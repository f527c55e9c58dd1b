// Sound through SDL2_mixer, the same for the window and the page: the backends that have a
// sound device open it when they open their display and close it with it.
#pragma once

// Opens the mixer; with no sound device, says so in one line and mixes into silence, so that
// the game behaves as it does with sound.
void OpenAudio();
void CloseAudio();

// Silenced: sounds start and play as always, at volume 0. Unsilenced, every voice still
// playing is heard again at its volume (music or effects).
void SilenceSound(bool on);
