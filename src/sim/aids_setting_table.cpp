// The play aids' settings in the settings file, beside the platform's own: read at the start,
// written by the options menu. Added to the file's table as the program starts.
#include "platform/setting_table.h"
#include "sim/aids_settings.h"

namespace {

#define TESS_AID(f) [](const LaunchSettings&) { return static_cast<int>(CurrentAidsSettings().f); }, \
                    [](LaunchSettings&, int v) { CurrentAidsSettings().f = static_cast<decltype(AidsSettings::f)>(v); }, true

const SettingInfo kAidSettings[] = {
    {"aid_rewind", "The play aids, each on or off: rewind (hold Backspace), quick save and load (F5, F9),\n"
                   "# fast forward (hold Tab), pause and frame advance (P, and . a frame).",
     2, {"on", "off"}, {1, 0}, 0, 1, TESS_AID(rewind)},
    {"aid_quick_state", nullptr, 2, {"on", "off"}, {1, 0}, 0, 1, TESS_AID(quickState)},
    {"aid_fast_forward", nullptr, 2, {"on", "off"}, {1, 0}, 0, 1, TESS_AID(fastForward)},
    {"aid_pause", nullptr, 2, {"on", "off"}, {1, 0}, 0, 1, TESS_AID(pause)},
    {"fast_forward_speed", "Frames run for each one of the clock while Tab is held.", 3, {"2", "4", "8"}, {2, 4, 8}, 2, 8,
     TESS_AID(fastFactor)},
    {"slow_motion", "The clock at its speed (off), at half of it, or at a quarter.", 3, {"off", "1/2", "1/4"},
     {1, 2, 4}, 1, 4, TESS_AID(slowDivisor)},
    {"quick_slot", "The slot F5 and F9 keep and load a state in.", 0, {}, {}, 1, kQuickSlots, TESS_AID(quickSlot)},
};

#undef TESS_AID

const bool added = (AddSettings(kAidSettings, static_cast<int>(sizeof kAidSettings / sizeof kAidSettings[0])), true);

}  // namespace
