// The heads-up display over the play field.
#pragma once

#include <cstdint>

void DrawHud();
void DrawCounter(int v, int x0, int y);
