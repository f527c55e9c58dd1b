/*
 * Builds the dump by appending to one string: the screen name, the scalar fields in table order,
 * then monsters, warps, pops, music and sounds. The helpers put commas between their own elements
 * but none at either end, so DumpState must write the comma that joins two parts. Started sounds
 * are taken from the headless platform, so asking for a dump also ends the period its sound list
 * covers.
 */
#include "sim/dump.h"

#include "common/assets.h"
#include "game_state.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "sim/fields.h"
#include "sim/monster_fields.h"
#include "sim/numbers.h"
#include "sim/script.h"

namespace {

struct SoundName {
    const char* name;
    const SoundHandle* handle;
};

// The table is constant and holds the addresses of the handles, so a handle's current value is
// read at each dump.
constexpr SoundName kSoundNames[] = {
    {"sndDie", &assets.sndDie},       {"sndItem", &assets.sndItem},
    {"sndSenntaku", &assets.sndSenntaku}, {"sndSelect", &assets.sndSelect},
    {"sndTh", &assets.sndTh},         {"sndBomb", &assets.sndBomb},
    {"sndCancel", &assets.sndCancel}, {"sndTakara", &assets.sndTakara},
    {"music1", &assets.musicTracks[1]},
};

void AppendMusic(std::string& json) {
    json += "\"music\":[";
    bool first = true;
    for (int i = 0; i < kMusicTracks; ++i) {
        // Tracks are listed by index: with 1 and 4 playing the part reads "music":[1,4].
        if (SndIsPlaying(assets.musicTracks[i]) == 0) continue;
        if (!first) json += ',';
        first = false;
        json += std::to_string(i);
    }
    json += ']';
}

// The sound handles started since the previous dump, by name.
void AppendSounds(std::string& json) {
    json += "\"sounds\":[";
    SoundHandle started[256];
    int n = SndTakeStartedSounds(started, 256);
    bool first = true;
    for (int i = 0; i < n; ++i) {
        for (const SoundName& s : kSoundNames) {
            // Handles of 0 or below match no name, and a started sound that is missing from the
            // table is left out. The same sound started twice is listed twice.
            if (started[i] <= 0 || started[i] != *s.handle) continue;
            if (!first) json += ',';
            first = false;
            json += '"';
            json += s.name;
            json += '"';
            break;
        }
    }
    json += ']';
}

// The active warp slots of the current map.
void AppendWarps(std::string& json) {
    json += "\"warps\":[";
    bool first = true;
    for (int i = 0; i < kWarpSlotCount; ++i) {
        const WarpSlot& w = game.warpSlots[i];
        if (w.active != 1) continue;
        if (!first) json += ',';
        first = false;
        json += "{\"slot\":" + std::to_string(i) + ",\"x\":";
        AppendNumber(json, w.x);
        json += ",\"y\":";
        AppendNumber(json, w.y);
        json += ",\"destMap\":" + std::to_string(w.destMap);
        json += ",\"destX\":" + std::to_string(w.destX);
        json += ",\"destY\":" + std::to_string(w.destY) + "}";
    }
    json += ']';
}

}  // namespace

std::string DumpState() {
    std::string json = "{\"screen\":\"";
    json += ScreenName(game.screen);
    json += '"';
    if (game.screen == Screen::Title) {
        json += ",\"titleState\":";
        AppendNumber(json, game.titleState);
    }
    for (int i = 0; i < kScalarFieldCount; ++i) {
        json += ',';
        AppendField(json, kScalarFields[i]);
    }
    // AppendMonsters writes a bare array, so its key is written here; the other parts bring their
    // own keys, and AppendPops brings two.
    json += ",\"monsters\":";
    AppendMonsters(json);
    json += ',';
    AppendWarps(json);
    json += ',';
    AppendPops(json);
    json += ',';
    AppendMusic(json);
    json += ',';
    AppendSounds(json);
    json += '}';
    return json;
}
