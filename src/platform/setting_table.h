// The settings of the settings file other than the bindings, as one table: each one's name in
// the file, the words or numbers it takes and where it lives. The file's reader and writer and
// the options menu all go by it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/launch.h"

struct SettingInfo {
    const char* name;     // in the file: "display", "music_volume", ...
    const char* comment;  // the line of explanation above it in the defaults' text
    int words;            // a choice of words (2 to 4), or 0 for a whole number
    const char* word[4];  // the words, as the file spells them
    int value[4];         // the value each word stands for
    int low, high;        // a number's range
    int (*get)(const LaunchSettings&);
    void (*set)(LaunchSettings&, int);
    bool outside = false;  // lives outside LaunchSettings (a play aid's): left alone by a check
};

// Every setting, in the file's order: the platform's own, then those added from above it (the
// play aids'), which live where they are used.
const std::vector<const SettingInfo*>& AllSettings();
// Adds settings of the program's to the file's, before the file is read; the table stays.
void AddSettings(const SettingInfo* settings, int count);

// The setting by its name in the file; null for a name that is none.
const SettingInfo* FindSetting(const char* name);

// The actions a player binds keys and buttons to, in the file's order, and the pad bit each sets.
struct BoundAction {
    const char* name;   // key_NAME, button_NAME
    const char* label;  // as the options menu shows it
    std::uint32_t bit;
};
inline constexpr BoundAction kBoundActions[] = {
    {"left", "Left", 0x0002},     {"right", "Right", 0x0004}, {"up", "Up", 0x0008},
    {"down", "Down", 0x0001},     {"attack", "Attack", 0x0010}, {"jump", "Jump", 0x0020},
    {"magic", "Magic", 0x0040},   {"pause", "Pause", 0x1000},
};
