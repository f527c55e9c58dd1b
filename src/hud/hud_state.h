// The heads-up display.
#pragma once

#include <cstdint>

struct HudState {
};
