// Warp gates: drawn over the heroine, taken by pressing up.
#pragma once

#include <cstdint>

void UpdateWarps();
