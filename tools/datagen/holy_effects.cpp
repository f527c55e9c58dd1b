#include "heroine_effects.h"
void MakeHolyEffects() {}
