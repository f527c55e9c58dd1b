#include "heroine_effects.h"
void MakeSkillBanners() {}
