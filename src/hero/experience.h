// Experience and levels.
#pragma once

#include <cstdint>

// Experience needed for each level.
extern const std::int32_t ExpTable[];
extern const int kExpTableSize;

void CheckLevelUp();
