// Drawing the heroine, with the per-frame state tied to it.
#pragma once

#include <cstdint>

void DrawHeroine();
void DrawHeroineInMenu();
int JumpTile(float vy);
