// Monster movement: engage, release, turns, gravity, walking.
#pragma once

#include <cstdint>

void MoveMonsters();
