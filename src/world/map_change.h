// Falling out of the map.
#pragma once

#include <cstdint>

// The fall test of the update phase. True when the map was reloaded and the rest of the
// frame must be dropped.
bool CheckFallOut();
