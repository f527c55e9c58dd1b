// The world: the current map, the view, the collision grid, the layers, the warps and the entry fade.
#pragma once

#include <cstdint>

struct WorldState {
};
