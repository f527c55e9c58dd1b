// The headless backend's sound: no device and no mixing. Each sound's length is read from its
// data, and every voice is followed on the virtual clock, so that SndIsPlaying answers as it
// would with a real device, deterministically. Looped sounds play until stopped.
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/headless/headless_internal.h"
#include "platform/platform_internal.h"

namespace {

// A sound whose length cannot be measured (MP3, compressed WAVE, unknown data) lasts this long.
constexpr int kUnknownLengthMs = 500;

struct Voice {
    bool active = false;
    bool looped = false;
    std::uint32_t start = 0;
};

struct ModelSound {
    int lengthMs = 0;
    Voice voices[kMaxVoices];
};

std::vector<ModelSound> sounds;

int Millis(double seconds) {
    if (!(seconds >= 0.0) || seconds > 1.0e6) return kUnknownLengthMs;
    return static_cast<int>(std::ceil(seconds * 1000.0));
}

// The length in milliseconds, or -1 when there is no file or it is empty.
int MeasureLength(const std::string& path) {
    std::FILE* f = OpenFile(path, "rb");
    if (!f) return -1;
    unsigned char head[12] = {};
    std::size_t got = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    if (got == 0) return -1;

    if (got >= 4 && std::memcmp(head, "OggS", 4) == 0) {
        OggVorbis_File vf;
        std::FILE* file = OpenFile(path, "rb");
        if (!file) return kUnknownLengthMs;
        // The stream takes the file over, and closes it with itself.
        if (ov_open_callbacks(file, &vf, nullptr, 0, OV_CALLBACKS_DEFAULT) != 0) {
            std::fclose(file);
            return kUnknownLengthMs;
        }
        double seconds = ov_time_total(&vf, -1);
        ov_clear(&vf);
        return Millis(seconds);
    }
    if (got == 12 && std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "WAVE", 4) == 0) {
        SDL_AudioSpec wav;
        Uint8* data = nullptr;
        Uint32 length = 0;
        if (!SDL_LoadWAV(path.c_str(), &wav, &data, &length)) return kUnknownLengthMs;
        SDL_FreeWAV(data);
        int frameBytes = SDL_AUDIO_BITSIZE(wav.format) / 8 * wav.channels;
        if (frameBytes <= 0 || wav.freq <= 0) return kUnknownLengthMs;
        return Millis(static_cast<double>(length) / frameBytes / wav.freq);
    }
    return kUnknownLengthMs;
}

}  // namespace

bool SoundBackendReady() { return true; }

bool SoundBackendOpen(int index, const std::string& resolvedPath, int voices) {
    (void)voices;
    int length = MeasureLength(resolvedPath);
    if (length < 0) return false;
    if (static_cast<int>(sounds.size()) <= index) sounds.resize(index + 1);
    sounds[index] = ModelSound{};
    sounds[index].lengthMs = length;
    return true;
}

void SoundBackendStart(int index, int voice, bool looped) {
    Voice& v = sounds[index].voices[voice];
    v.active = true;
    v.looped = looped;
    v.start = HeadlessClock();
}

void SoundBackendStop(int index, int voice) { sounds[index].voices[voice].active = false; }

bool SoundBackendPlaying(int index, int voice) {
    const ModelSound& s = sounds[index];
    const Voice& v = s.voices[voice];
    if (!v.active) return false;
    if (v.looped) return true;
    return HeadlessClock() - v.start < static_cast<std::uint32_t>(s.lengthMs);
}

void SoundBackendClose(int index) { sounds[index] = ModelSound{}; }

void ResetHeadlessSounds() {
    sounds.clear();
    ForgetStartedSounds();
}
