// The web backend's sound: SDL2_mixer on SDL's Emscripten audio driver (Web Audio), with the
// same decoding and the same mix as the window. Each voice of each handle is a mixer channel
// of its own; the music (looped sounds) and the effects follow their own volumes.
//
// The browser keeps the sound context suspended until the player's first key, click or touch
// (the page resumes it then). Until that moment the mixer is not asked for sound, so what was
// started meanwhile plays from then on; nothing in the game waits for a sound.
#include <SDL_mixer.h>

#include <vector>

#include "platform/launch.h"
#include "platform/platform_internal.h"
#include "platform/web/web_internal.h"

namespace {

// Samples the page's audio callback mixes at a time: the game shares the page's one thread
// with the mixer, so it is given a little more room than in the window.
constexpr int kMixChunk = 2048;

struct Voices {
    Mix_Chunk* chunk = nullptr;
    int first = 0;  // its first mixer channel
};

bool mixerOpen = false;
std::vector<Voices> loaded;
int channelsTaken = 0;
int soundsOpen = 0;

int Volume(bool looped) {
    int percent = looped ? launchSettings.musicVolume : launchSettings.effectVolume;
    if (percent < 0) percent = 0;
    if (percent > 100) percent = 100;
    return percent * MIX_MAX_VOLUME / 100;
}

}  // namespace

void OpenAudio() {
    if (mixerOpen) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, kMixChunk) != 0) {
        // No Web Audio in this browser: sounds load as invalid handles and the game plays on.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(0);
    mixerOpen = true;
}

void CloseAudio() {
    if (!mixerOpen) return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    mixerOpen = false;
    channelsTaken = 0;
}

bool SoundBackendReady() { return mixerOpen; }

bool SoundBackendOpen(int index, const std::string& resolvedPath, int voices) {
    Mix_Chunk* chunk = Mix_LoadWAV(resolvedPath.c_str());
    if (!chunk) return false;
    if (Mix_AllocateChannels(channelsTaken + voices) < channelsTaken + voices) {
        Mix_FreeChunk(chunk);
        return false;
    }
    if (static_cast<int>(loaded.size()) <= index) loaded.resize(index + 1);
    loaded[index] = Voices{chunk, channelsTaken};
    channelsTaken += voices;
    ++soundsOpen;
    return true;
}

void SoundBackendStart(int index, int voice, bool looped) {
    int channel = loaded[index].first + voice;
    Mix_Volume(channel, Volume(looped));
    Mix_PlayChannel(channel, loaded[index].chunk, looped ? -1 : 0);
}

void SoundBackendStop(int index, int voice) { Mix_HaltChannel(loaded[index].first + voice); }

bool SoundBackendPlaying(int index, int voice) { return Mix_Playing(loaded[index].first + voice) != 0; }

void SoundBackendClose(int index) {
    Voices& v = loaded[index];
    if (v.chunk) Mix_FreeChunk(v.chunk);
    v = Voices{};
    // Once every sound is gone the channels are handed out again from the first.
    if (--soundsOpen == 0) channelsTaken = 0;
}
