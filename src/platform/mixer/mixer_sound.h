// Sound through SDL2_mixer, the same for the window and the page: the backends that have a
// sound device open it when they open their display and close it with it.
#pragma once

#include <functional>

// Opens the mixer; with no sound device, says so in one line and mixes into silence, so that
// the game behaves as it does with sound.
void OpenAudio();
void CloseAudio();

// Decodes every sound file under folder (told by its content: Ogg or WAVE) now, while nothing
// else runs, so that loading it later costs no decoding: the page does this before its first
// frame, so that no frame of the game waits for a sound to be decoded. A sound loaded later is
// byte for byte what it would have been; a file that cannot be decoded is simply not kept.
void DecodeSoundsAhead(const char* folder);

// The sounds whose files have arrived since (arriving_files.cpp) decoded in the same way, one
// whole file each time more() allows: a handle loaded before its file came gets them at once.
void DecodeArrivedSounds(const std::function<bool()>& more);

// The page's way: the mixer opened and the sounds under folder decoded ahead (as above) at
// OpenDeferredAudio, in its first spare moment after its first picture, or opened at once by a
// sound loaded before then.
void OpenAudioLater(const char* folder);
void OpenDeferredAudio();

// Silenced: sounds start and play as always, at volume 0. Unsilenced, every voice still
// playing is heard again at its volume (music or effects).
void SilenceSound(bool on);

// The volumes (or mute) changed: every voice playing is heard at its new volume at once.
void RefreshVolumes();
// Plays the effect at the game path once, at the effects' volume, on a channel of its own: the
// options menu's sample while the volume is moved.
void PlayEffectSample(const char* gamePath);
