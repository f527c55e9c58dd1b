// The pictures that go with the heroine's skills and the warp gates.
#pragma once

void MakeHolyEffects();   // the cross (juujiall) and the travelling light (ball)
void MakeSkillBanners();  // hiru, bless, guro, holy
void MakeWarpGate();      // warp
