// Sound through SDL2_mixer, for the window and the page alike: every voice of every handle is a
// mixer channel of its own. Sounds are decoded by their content (WAVE plain or compressed, Ogg
// Vorbis, MP3) whatever the file's extension, and scaled to their level once; the sum passes
// the limiter (mix_levels.h) on its way to the device.
#include <SDL_mixer.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#if TESS_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

#include "platform/launch.h"
#include "platform/mix_levels.h"
#include "platform/platform_internal.h"
#include "platform/mixer/mixer_sound.h"

namespace {

// Frames mixed at a time. The page's game shares its one thread with the mixer, so it is given
// a little more room there than in the window.
#ifdef __EMSCRIPTEN__
constexpr int kMixChunk = 2048;
#else
constexpr int kMixChunk = 1024;
#endif

struct MixSound {
    Mix_Chunk* chunk = nullptr;
    int firstChannel = 0;
    std::string coming;  // loaded before its file arrived: the file, decoded once it is there
};

bool audioOpen = false;
// A page opens its sound in its first spare moment, after its first picture (opening it takes a
// while); a sound loaded before that opens it then.
bool audioDeferred = false;
std::string deferredFolder;
std::vector<MixSound> mixSounds;
int channelsUsed = 0;
int openSounds = 0;
bool silenced = false;
std::vector<char> channelLooped;  // by mixer channel: whether its sound plays looped
// Sounds decoded ahead of their loading, by path, scaled to their level.
std::map<std::string, Mix_Chunk*> decodedAhead;
// The options menu's sample of the effects' volume, on a channel after the game's.
Mix_Chunk* sample = nullptr;

// The mixer volume (0..MIX_MAX_VOLUME) of a player's volume (0..100).
int MixerVolume(int percent) {
    if (launchSettings.muted) return 0;
    if (percent < 0) percent = 0;
    if (percent > 100) percent = 100;
    return percent * MIX_MAX_VOLUME / 100;
}

// Touched by the audio thread alone once the mixer runs.
MixLimiter limiter;

void LimitPostMix(void*, Uint8* stream, int length) {
    LimitMix(limiter, reinterpret_cast<std::int16_t*>(stream), length / 4);
}

#if TESS_HAVE_ALSA
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}
#endif

// Opens the mixer on 16-bit stereo (SDL converts for a device that wants another format), the
// form the limiter works on. ALSA's own complaints about a missing device stay unprinted: the
// game says it in one line of its own.
bool OpenMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
#if TESS_HAVE_ALSA
    snd_lib_error_set_handler(QuietAlsa);
#endif
    bool open = Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, kMixChunk, nullptr, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) == 0;
#if TESS_HAVE_ALSA
    snd_lib_error_set_handler(nullptr);
#endif
    if (!open) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return open;
}

}  // namespace

void OpenAudio() {
    if (audioOpen) return;
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (!OpenMixer()) {
        // No sound device: mix into SDL's silent driver instead, so that sounds still start,
        // play for their length and end, and the game behaves as it does with sound. The
        // driver is forced over the one the environment may name, for this open only.
        std::fputs("no sound device: playing without sound\n", stderr);
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        bool open = OpenMixer();
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        if (!open) {
            Mix_Quit();
            return;
        }
    }
    int rate = 44100;
    Mix_QuerySpec(&rate, nullptr, nullptr);
    ResetMixLimiter(limiter, rate);
    Mix_SetPostMix(LimitPostMix, nullptr);
    Mix_AllocateChannels(0);
    audioOpen = true;
}

void CloseAudio() {
    audioDeferred = false;
    if (!audioOpen) return;
    for (auto& [path, chunk] : decodedAhead) Mix_FreeChunk(chunk);
    decodedAhead.clear();
    Mix_HaltChannel(-1);
    if (sample) Mix_FreeChunk(sample);
    sample = nullptr;
    Mix_SetPostMix(nullptr, nullptr);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioOpen = false;
    channelsUsed = 0;
}


void OpenAudioLater(const char* folder) {
    audioDeferred = true;
    deferredFolder = folder;
}

void OpenDeferredAudio() {
    if (!audioDeferred) return;
    audioDeferred = false;
    OpenAudio();
    DecodeSoundsAhead(deferredFolder.c_str());
}

bool SoundBackendReady() {
    if (audioDeferred) {
        audioDeferred = false;
        OpenAudio();
    }
    return audioOpen;
}

namespace {

// A sound file decoded to the mixer's own 16-bit stereo and scaled to its level: once, never
// again while it plays. Closes rw.
Mix_Chunk* DecodeSound(SDL_RWops* rw, const std::string& path) {
    Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
    if (chunk) {
        ScaleSamples(reinterpret_cast<std::int16_t*>(chunk->abuf), chunk->alen / 2, SoundLevel(path) * kMixHeadroom);
    }
    return chunk;
}

// The sound file at path (told by its content: Ogg or WAVE) decoded as its loading would, into
// the same mixer: the same bytes. Null for any other file.
Mix_Chunk* DecodeSoundFile(const std::string& path) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return nullptr;
    char magic[4] = {};
    bool sound = SDL_RWread(rw, magic, 1, 4) == 4 &&
                 (std::memcmp(magic, "OggS", 4) == 0 || std::memcmp(magic, "RIFF", 4) == 0);
    if (!sound || SDL_RWseek(rw, 0, RW_SEEK_SET) != 0) {
        SDL_RWclose(rw);
        return nullptr;
    }
    return DecodeSound(rw, path);
}

}  // namespace

void DecodeSoundsAhead(const char* folder) {
    if (!audioOpen) return;
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator it(FsPath(folder), error), end; !error && it != end;
         it.increment(error)) {
        if (!it->is_regular_file(error)) continue;
        std::string path = Utf8Path(it->path());
        if (Mix_Chunk* chunk = DecodeSoundFile(path)) decodedAhead.emplace(path, chunk);
    }
}

void DecodeArrivedSounds(const std::function<bool()>& more) {
    std::string path;
    while (more() && TakeArrivedFile(path)) {
        Mix_Chunk* chunk = audioOpen ? DecodeSoundFile(path) : nullptr;
        if (!chunk) continue;
        bool taken = false;
        for (MixSound& s : mixSounds) {
            if (!taken && !s.chunk && s.coming == path) {
                s.chunk = chunk;
                s.coming.clear();
                taken = true;
            }
        }
        if (!taken) decodedAhead.emplace(path, chunk);
    }
}

namespace {

// The sound of a handle loaded before its file arrived: its file waited for, then decoded (in
// spare time already, or now).
void Arrive(MixSound& s) {
    const std::string path = s.coming;
    WaitForArrival(path);
    if (s.chunk || FileComing(path)) return;
    s.coming.clear();
    if (auto ahead = decodedAhead.find(path); ahead != decodedAhead.end()) {
        s.chunk = ahead->second;
        decodedAhead.erase(ahead);
    } else {
        s.chunk = DecodeSoundFile(path);
    }
}

}  // namespace

bool SoundBackendOpen(int index, const std::string& resolvedPath, int voices) {
    Mix_Chunk* chunk = nullptr;
    const bool coming = FileComing(resolvedPath);
    if (coming) {
        // Its handle now, its samples once the file is there.
    } else if (auto ahead = decodedAhead.find(resolvedPath); ahead != decodedAhead.end()) {
        chunk = ahead->second;
        decodedAhead.erase(ahead);
    } else {
        SDL_RWops* rw = SDL_RWFromFile(resolvedPath.c_str(), "rb");
        if (!rw) return false;
        chunk = DecodeSound(rw, resolvedPath);
    }
    if (!chunk && !coming) return false;
    if (Mix_AllocateChannels(channelsUsed + voices) < channelsUsed + voices) {
        if (chunk) Mix_FreeChunk(chunk);
        return false;
    }
    if (static_cast<int>(mixSounds.size()) <= index) mixSounds.resize(index + 1);
    mixSounds[index] = MixSound{chunk, channelsUsed, coming ? resolvedPath : std::string()};
    channelsUsed += voices;
    ++openSounds;
    return true;
}

void SoundBackendStart(int index, int voice, bool looped) {
    if (!mixSounds[index].chunk && !mixSounds[index].coming.empty()) Arrive(mixSounds[index]);
    const MixSound& s = mixSounds[index];
    if (!s.chunk) return;
    // The game loops its music and plays its effects once: each has its own volume.
    int channel = s.firstChannel + voice;
    if (static_cast<int>(channelLooped.size()) <= channel) channelLooped.resize(channel + 1);
    channelLooped[channel] = looped;
    Mix_Volume(channel, silenced ? 0 : MixerVolume(looped ? launchSettings.musicVolume : launchSettings.effectVolume));
    Mix_PlayChannel(s.firstChannel + voice, s.chunk, looped ? -1 : 0);
}

void SilenceSound(bool on) {
    silenced = on;
    if (!on) RefreshVolumes();
}

void RefreshVolumes() {
    if (silenced || !audioOpen) return;
    for (int channel = 0; channel < static_cast<int>(channelLooped.size()); ++channel) {
        if (Mix_Playing(channel))
            Mix_Volume(channel, MixerVolume(channelLooped[channel] ? launchSettings.musicVolume
                                                                   : launchSettings.effectVolume));
    }
}

void SoundBackendStop(int index, int voice) { Mix_HaltChannel(mixSounds[index].firstChannel + voice); }

bool SoundBackendPlaying(int index, int voice) {
    return Mix_Playing(mixSounds[index].firstChannel + voice) != 0;
}

void SoundBackendClose(int index) {
    MixSound& s = mixSounds[index];
    if (s.chunk) Mix_FreeChunk(s.chunk);
    s = MixSound{};
    // Once every sound is gone its channels can be handed out again from the first.
    if (--openSounds == 0) channelsUsed = 0;
}

void PlayEffectSample(const char* gamePath) {
    if (!audioOpen) return;
    if (!sample) {
        std::string path = ResolvePath(gamePath);
        if (SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb")) sample = DecodeSound(rw, path);
        if (!sample) return;
    }
    int channel = channelsUsed;
    if (Mix_AllocateChannels(-1) <= channel && Mix_AllocateChannels(channel + 1) <= channel) return;
    Mix_Volume(channel, silenced ? 0 : MixerVolume(launchSettings.effectVolume));
    Mix_PlayChannel(channel, sample, 0);
}
