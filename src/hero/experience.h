// Experience and levels.
#pragma once

#include <cstdint>

// Experience needed for each level.
extern const std::int32_t ExpTable[];
extern const int kExpTableSize;

// The highest level: levelling stops here (the table holds no sensible entry beyond it).
constexpr std::int32_t kMaxLevel = 89;

// ExpTable[level] for any level a save can hold: levels below 1 read entry 1, levels
// above the highest read the highest's entry. Never 0.
std::int32_t ExpRequired(std::int32_t level);

// Status points a level-up to newLevel brings at this difficulty: newLevel / 2 + 10 -
// 2 * difficulty.
std::int32_t LevelUpPoints(std::int32_t newLevel, std::int32_t difficulty);

// One level at most per call: when heroExp meets the requirement, the level rises, the
// experience starts again at 0, status points are granted and the status window opens.
void CheckLevelUp();
