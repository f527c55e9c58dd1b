// Experience and levels: the requirement table and the level-up check the HUD runs.
#include "hero/experience.h"

#include <algorithm>
#include <iterator>

#include "common/assets.h"
#include "game_state.h"
#include "platform/platform.h"

// Entry L is the experience needed to leave level L. Entry 89 is the last level's: the
// game ends its levelling there, and the entries after it are never read.
const std::int32_t ExpTable[] = {
    0,
    50, 100, 150, 200,
    300, 400, 500, 700,
    1000, 1300, 1600, 2000,
    2500, 3000, 3500, 4000, 4500, 5000, 5500, 6000,
    6600, 7200, 8000, 9000, 10000,
    11000, 12000, 13000, 14000, 15000, 16000,
    18000, 20000, 22000, 24000, 27000, 30000,
    35000, 40000, 45000, 50000, 60000, 70000, 80000, 90000, 100000,
    120000, 140000, 160000, 180000, 200000, 230000, 260000, 300000,
    350000, 400000, 500000, 600000, 700000, 800000, 1000000,
    1300000, 1600000, 2000000, 2500000, 3000000, 4000000, 5000000, 6000000, 8000000, 10000000,
    12000000, 14000000, 16000000, 18000000, 20000000, 30000000, 40000000, 50000000, 100000000,
    100000000, 100000000, 100000000, 100000000, 100000000, 100000000, 100000000, 100000000,
    1215752192,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};
const int kExpTableSize = static_cast<int>(std::size(ExpTable));
static_assert(std::size(ExpTable) == 100);

std::int32_t ExpRequired(std::int32_t level) {
    return ExpTable[std::clamp(level, 1, kMaxLevel)];
}

std::int32_t LevelUpPoints(std::int32_t newLevel, std::int32_t difficulty) {
    std::int64_t points = std::int64_t{newLevel} / 2 + 10 - 2 * std::int64_t{difficulty};
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(points, INT32_MIN, INT32_MAX));
}

void CheckLevelUp() {
    if (game.heroLevel >= kMaxLevel) return;
    if (game.heroExp < ExpRequired(game.heroLevel)) return;
    game.heroExp = 0;
    game.menuState = 2;
    game.statusWindowTimer = 0;
    game.heroLevel += 1;
    std::int64_t points =
        std::int64_t{game.statusPoints} + LevelUpPoints(game.heroLevel, game.difficulty);
    game.statusPoints =
        static_cast<std::int32_t>(std::clamp<std::int64_t>(points, INT32_MIN, INT32_MAX));
    SndPlay(assets.sndItem, 1, 1);
}
