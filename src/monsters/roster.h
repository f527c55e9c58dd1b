// The 28 monster kinds: one constant row each, and placing monsters into slots.
#pragma once

#include <cstdint>

void SpawnMonster(int kind, int slot, float x, float y);
void ClearMonsters();
