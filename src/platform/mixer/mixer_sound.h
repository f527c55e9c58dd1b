// Sound through SDL2_mixer, the same for the window and the page: the backends that have a
// sound device open it when they open their display and close it with it.
#pragma once

// Opens the mixer; with no sound device, says so in one line and mixes into silence, so that
// the game behaves as it does with sound.
void OpenAudio();
void CloseAudio();

// Decodes every sound file under folder (told by its content: Ogg or WAVE) now, while nothing
// else runs, so that loading it later costs no decoding: the page does this before its first
// frame, so that no frame of the game waits for a sound to be decoded. A sound loaded later is
// byte for byte what it would have been; a file that cannot be decoded is simply not kept.
void DecodeSoundsAhead(const char* folder);

// Silenced: sounds start and play as always, at volume 0. Unsilenced, every voice still
// playing is heard again at its volume (music or effects).
void SilenceSound(bool on);
