// Monster movement: engage, release, turns, gravity, walking.
#pragma once

#include <cstdint>

// Once per play frame (never while a menu is open): every Alive monster, in the movement-pass
// order, slots 0 to 19.
void MoveMonsters();

constexpr float kMonsterGravity = 0.036f;
constexpr int kReleaseMargin = 16;
// A monster that falls out of the bottom of the map stops sinking at this depth (the depth
// at which the heroine's own fall reloads the map): it stays Alive until the map is left,
// but its speed and position stay finite however long play goes on.
constexpr float kMonsterFallFloor = 2000.0f;
