// The heroine: input, walking, jumping, attacking, regeneration.
#pragma once

#include <cstdint>

// A skill's opening locks her actions up to these timer values.
constexpr std::int32_t kCastLockFrames = 50;  // hiru, bless, guro
constexpr float kHolyLockFrames = 156;        // holy
// The attack timer value from which her strike is out.
constexpr float kStrikeFrom = 84;
// The fall limit: below it she has fallen out of the map.
constexpr float kFallLimitY = 2000;

// One play frame of the heroine: input, walking or air control, crouch, attack and skill
// starts, the jump, gravity, and her move against the grid.
void UpdateHeroine();

// True while a skill is opening: she cannot walk, crouch, attack, jump or pause.
bool CastLocksAction();

// One frame of natural regeneration; the period is base / maximum frames.
void RegenTick(int hpBase, int mpBase);

// One frame of the attack timeline (while heroAttacking is 1).
void AdvanceAttack(bool withSound);

// After she is drawn: the strike marks the monsters read (a strike lands on the frame the
// marks differ).
void UpdateStrikeMarks();

// Half the maximum HP (keeping 1) and half the maximum MP (keeping 0) lost to a fall.
void ApplyPitPenalty();

// The numbers behind her speeds. AGI below 0 counts as 0 here, so that no stat a save
// holds turns her controls round or stops an attack from ever ending.
float MaxWalkSpeed(std::int32_t agility);  // AGI / 100 + 1.2 pixels per frame
float AttackStep(std::int32_t agility);    // AGI / 100 + 1.0 timer units per frame
// Frames between two points of regeneration: base / maximum, and at least 1 (a maximum
// above the base, or not above 0, regenerates every frame).
int RegenPeriod(int base, std::int32_t maximum);
