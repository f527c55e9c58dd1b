#include "heroine_effects.h"
void MakeWarpGate() {}
