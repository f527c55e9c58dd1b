// Persistence: the save slot in use, the difficulty, the slot summaries and the gallery flags.
#pragma once

#include <cstdint>

struct SaveState {
    std::int32_t slotIndex;   // the save slot in play, 0..3
    std::int32_t difficulty;  // 0 very easy .. 4 very hard
};
