// The heads-up display over the play field.
#pragma once

#include <cstdint>

void DrawHud();
void DrawCounter(int v, int x0, int y);

// Right end of a bar's fill: left + value * width / max in integers, kept within the bar
// (an empty bar when max is not positive). Wide arithmetic, so no stat can overflow it.
int HudBarEnd(std::int64_t value, std::int64_t max, int left, int width);

// The HP bar turns red at 30 % of the maximum and below.
bool HudHpLow(std::int32_t hp, std::int32_t hpMax);
