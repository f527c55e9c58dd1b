// Persistence: the save slot in use, the difficulty, the slot summaries and the gallery flags.
#pragma once

#include <cstdint>

struct SaveState {
};
