// Monster update pass: hits both ways, drawing, deaths and the defeat check.
#pragma once

#include <cstdint>

// True when a defeat ran the defeat scene and reloaded the map: drop the rest of the frame.
bool UpdateMonsters();
