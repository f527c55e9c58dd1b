// The settings file's table of settings.
#include "platform/setting_table.h"

#include <cstring>
#include <vector>

// Each entry reads and writes one field of LaunchSettings.
#define TESS_FIELD(f) [](const LaunchSettings& s) { return s.f; }, [](LaunchSettings& s, int v) { s.f = v; }

namespace {

// Columns go as in SettingInfo. With words, the value at the same place is stored: "window" stores
// 0 in fullscreen. With 0 words, the two numbers before the field are the range. A null comment
// leaves the entry under the text of the one above, as effect_volume stands under the volumes'
// line.
const SettingInfo kPlatformSettings[] = {
    {"display", "fullscreen or window", 2, {"fullscreen", "window"}, {1, 0}, 0, 1, TESS_FIELD(fullscreen)},
    {"scale", "The window's size, in multiples of 640 x 480 (1 to 16); 0 lets the desktop choose.", 0, {}, {}, 0, 16,
     TESS_FIELD(scale)},
    {"picture", "fit: the picture fills the window or screen; whole: it grows by whole multiples only", 2,
     {"fit", "whole"}, {0, 1}, 0, 1, TESS_FIELD(wholeMultiples)},
    {"pixels", "sharp or smooth: how the pixels look when the picture grows", 2, {"sharp", "smooth"}, {0, 1}, 0, 1,
     TESS_FIELD(smoothPixels)},
    {"music_volume", "Volumes from 0 (silent) to 100.", 0, {}, {}, 0, 100, TESS_FIELD(musicVolume)},
    {"effect_volume", nullptr, 0, {}, {}, 0, 100, TESS_FIELD(effectVolume)},
    {"mute", "on: no sound at all, whatever the volumes", 2, {"off", "on"}, {0, 1}, 0, 1, TESS_FIELD(muted)},
    {"touch_size", "The touch controls (touch screens): their size in percent (50 to 200), their opacity in\n"
                   "# percent (10 to 100), the side the direction pad sits on, and a vibration on a hit.",
     0, {}, {}, 50, 200, TESS_FIELD(touchSize)},
    {"touch_opacity", nullptr, 0, {}, {}, 10, 100, TESS_FIELD(touchOpacity)},
    {"touch_pad", nullptr, 2, {"left", "right"}, {0, 1}, 0, 1, TESS_FIELD(touchPadRight)},
    {"vibration", nullptr, 2, {"on", "off"}, {1, 0}, 0, 1, TESS_FIELD(vibration)},
};

// Built on first use, so it is ready even for a call made while other files' globals are still
// being set up. The first pointers lead into the constant array above and stay good as the table
// grows.
std::vector<const SettingInfo*>& Table() {
    static std::vector<const SettingInfo*> table = [] {
        std::vector<const SettingInfo*> t;
        for (const SettingInfo& s : kPlatformSettings) t.push_back(&s);
        return t;
    }();
    return table;
}

}  // namespace

// Only pointers are kept, so the caller's array must last as long as the table is used.
void AddSettings(const SettingInfo* settings, int count) {
    for (int i = 0; i < count; ++i) Table().push_back(&settings[i]);
}

const std::vector<const SettingInfo*>& AllSettings() { return Table(); }

#undef TESS_FIELD

// Names must match exactly, case included; of two entries with one name the earlier wins, so an
// added setting cannot hide a platform one.
const SettingInfo* FindSetting(const char* name) {
    for (const SettingInfo* s : Table())
        if (std::strcmp(s->name, name) == 0) return s;
    return nullptr;
}
