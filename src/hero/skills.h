// The four magic skills: casting, timelines, banners and the holy light.
#pragma once

#include <cstdint>

void StartSkills();
void DrawSkillEffects();
void DrawHolyLight();
