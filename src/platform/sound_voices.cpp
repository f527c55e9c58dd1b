// Sound handles and their voices. Each handle owns the voices it was loaded with; every play
// takes the next voice in turn and starts it from the beginning, so a short effect played
// quickly again overlaps itself instead of cutting itself off. The backend plays the voices.
#include <vector>

#include "platform/platform_internal.h"
#include "platform/scripting.h"

namespace {

struct SoundSlot {
    bool used = false;
    int generation = 0;
    int voices = 0;
    int nextVoice = 0;
};

constexpr int kMaxSoundSlots = 0xFFFF;
constexpr int kMaxGeneration = 0x7FFF;

std::vector<SoundSlot> sounds;
std::vector<SoundHandle> started;  // since the last SndTakeStartedSounds

// The slot index of a valid handle, or -1.
int Lookup(SoundHandle handle) {
    if (handle <= 0) return -1;
    int index = (handle & 0xFFFF) - 1;
    if (index < 0 || index >= static_cast<int>(sounds.size())) return -1;
    const SoundSlot& s = sounds[index];
    if (!s.used || s.generation != (handle >> 16)) return -1;
    return index;
}

}  // namespace

SoundHandle SndLoad(const char* path, int voices) {
    if (!path || !SoundBackendReady()) return -1;
    voices = voices < 1 ? 1 : voices > kMaxVoices ? kMaxVoices : voices;
    int index = -1;
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        if (!sounds[i].used) {
            index = static_cast<int>(i);
            break;
        }
    }
    if (index < 0) {
        if (sounds.size() >= static_cast<std::size_t>(kMaxSoundSlots)) return -1;
        index = static_cast<int>(sounds.size());
        sounds.emplace_back();
    }
    if (!SoundBackendOpen(index, ResolvePath(path), voices)) return -1;
    SoundSlot& s = sounds[index];
    s.used = true;
    s.voices = voices;
    s.nextVoice = 0;
    return s.generation << 16 | (index + 1);
}

int SndPlay(SoundHandle sound, int mode, int fromStart) {
    // Every play starts its voice from the beginning, whatever fromStart says.
    (void)fromStart;
    int index = Lookup(sound);
    if (index < 0) return -1;
    SoundSlot& s = sounds[index];
    int voice = s.nextVoice;
    s.nextVoice = (voice + 1) % s.voices;
    SoundBackendStart(index, voice, mode == 3);
    started.push_back(sound);
    return 0;
}

int SndStop(SoundHandle sound) {
    int index = Lookup(sound);
    if (index < 0) return -1;
    for (int v = 0; v < sounds[index].voices; ++v) SoundBackendStop(index, v);
    return 0;
}

int SndIsPlaying(SoundHandle sound) {
    int index = Lookup(sound);
    if (index < 0) return 0;
    for (int v = 0; v < sounds[index].voices; ++v) {
        if (SoundBackendPlaying(index, v)) return 1;
    }
    return 0;
}

int SndFreeAll(int unused) {
    (void)unused;
    ReleaseAllSounds();
    return 0;
}

void ReleaseAllSounds() {
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        SoundSlot& s = sounds[i];
        if (!s.used) continue;
        for (int v = 0; v < s.voices; ++v) SoundBackendStop(static_cast<int>(i), v);
        SoundBackendClose(static_cast<int>(i));
        s.used = false;
        s.generation = s.generation >= kMaxGeneration ? 0 : s.generation + 1;
    }
}

int SndTakeStartedSounds(SoundHandle* out, int max) {
    int n = 0;
    if (out) {
        for (SoundHandle h : started) {
            if (n >= max) break;
            out[n++] = h;
        }
    }
    started.clear();
    return n;
}

void ForgetStartedSounds() { started.clear(); }
