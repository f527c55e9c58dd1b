// The heroine: input, walking, jumping, attacking, regeneration.
#pragma once

#include <cstdint>

void UpdateHeroine();
bool CastLocksAction();
void RegenTick(int hpBase, int mpBase);
void AdvanceAttack(bool withSound);
void ApplyPitPenalty();
