// The play aids' own settings: which aids are on, and how fast the clock runs. The options
// menu reads and writes them in the settings file; the aids read them at every frame boundary.
// The defaults are what a player who never opened the options gets.
#pragma once

#include <cstdint>

struct AidsSettings {
    bool rewind = true;        // hold Backspace (controller: left shoulder with Back)
    bool quickState = true;    // F5 keeps a state, F9 loads it again
    bool fastForward = true;   // while Tab is held
    bool pause = true;         // P stops the clock; . runs one frame while it is stopped

    // Frames run for each frame of the clock while fast-forward is held: 2, 4 or 8.
    int fastFactor = 4;

    // Slow motion: the clock runs at 1/slowDivisor of its speed: 1 (off), 2 or 4.
    int slowDivisor = 1;

    // The quick-state slot that F5 and F9 use: 1 to kQuickSlots.
    int quickSlot = 1;
};

constexpr int kQuickSlots = 3;

// The values the options may set; anything else read from a file is taken as the default.
inline bool FastFactorValid(int v) { return v == 2 || v == 4 || v == 8; }
inline bool SlowDivisorValid(int v) { return v == 1 || v == 2 || v == 4; }
inline bool QuickSlotValid(int v) { return v >= 1 && v <= kQuickSlots; }

// The settings in force: set by the options at start-up and whenever the player changes them.
AidsSettings& CurrentAidsSettings();
