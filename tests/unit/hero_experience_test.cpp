/*
 * Checks the experience needed for each level, the points a level gives, and how CheckLevelUp
 * applies both to the shared game state. The first two tests call the plain functions with extreme
 * arguments. The rest reset the game, set level and experience, and call CheckLevelUp, which
 * raises at most one level a call.
 */
#include <gtest/gtest.h>

#include <climits>

#include "game_state.h"
#include "hero/experience.h"

TEST(HeroExperience, RequirementTable) {
    struct Case {
        std::int32_t level;
        std::int32_t need;
    };
    const Case cases[] = {
        {1, 50},          {4, 200},         {5, 300},         {8, 700},
        {12, 2000},       {20, 6000},       {25, 10000},      {37, 30000},
        {46, 100000},     {54, 300000},     {61, 1000000},    {71, 10000000},
        {80, 100000000},  {88, 100000000},  {89, 1215752192},
        // Past the table's meaningful end, and levels no play reaches: never 0, never
        // outside the table.
        {90, 1215752192}, {99, 1215752192}, {100, 1215752192}, {INT_MAX, 1215752192},
        {0, 50},          {-7, 50},         {INT_MIN, 50},
    };
    // Levels below 1 use the entry for level 1 and levels above 89 the entry for 89, so neither
    // the zero at index 0 nor those from 90 on come back as a requirement.
    for (const Case& c : cases) EXPECT_EQ(ExpRequired(c.level), c.need) << "level " << c.level;

    EXPECT_EQ(kExpTableSize, 100);
    EXPECT_EQ(ExpTable[0], 0);
    for (int level = 2; level <= 89; ++level)
        EXPECT_GE(ExpTable[level], ExpTable[level - 1]) << "level " << level;
    for (int level = 90; level < 100; ++level) EXPECT_EQ(ExpTable[level], 0);
}

// The rows fit newLevel / 2 + 10 - 2 * difficulty with whole division: level 11 at difficulty 4
// gives 5 + 10 - 8 = 7.
TEST(HeroExperience, LevelUpPointsByDifficulty) {
    struct Case {
        std::int32_t newLevel, difficulty, points;
    };
    const Case cases[] = {
        {2, 0, 11}, {2, 1, 9},  {2, 2, 7},  {2, 3, 5},  {2, 4, 3},
        {11, 0, 15}, {11, 4, 7}, {40, 2, 26},
        {INT_MAX, INT_MIN, INT_MAX}, {INT_MIN, INT_MAX, INT_MIN},  // held within the field
    };
    for (const Case& c : cases)
        EXPECT_EQ(LevelUpPoints(c.newLevel, c.difficulty), c.points)
            << c.newLevel << " at " << c.difficulty;
}

TEST(HeroExperience, LevelUpOpensTheStatusWindow) {
    game = GameState{};
    game.heroLevel = 1;
    game.difficulty = 2;
    game.heroExp = 49;
    // A nonzero start value, so that the reset to 0 on levelling shows.
    game.statusWindowTimer = 30;
    CheckLevelUp();
    EXPECT_EQ(game.heroLevel, 1);
    EXPECT_EQ(game.menuState, 0);

    game.heroExp = 50;
    CheckLevelUp();
    EXPECT_EQ(game.heroLevel, 2);
    EXPECT_EQ(game.heroExp, 0);
    EXPECT_EQ(game.statusPoints, 7);
    EXPECT_EQ(game.menuState, 2);
    EXPECT_EQ(game.statusWindowTimer, 0);
}

TEST(HeroExperience, OneLevelAtATimeAndTheRestIsLost) {
    game = GameState{};
    game.heroLevel = 1;
    game.heroExp = 5000;  // enough for several levels
    CheckLevelUp();
    EXPECT_EQ(game.heroLevel, 2);
    EXPECT_EQ(game.heroExp, 0);
    EXPECT_EQ(game.statusPoints, 11);
    // The first call set the experience to 0 instead of keeping the 4950 left over, so this one
    // has nothing to spend.
    CheckLevelUp();
    EXPECT_EQ(game.heroLevel, 2);
}

TEST(HeroExperience, LevellingEndsAtTheLastLevel) {
    struct Case {
        std::int32_t level, exp;
    };
    // From level 89 on nothing changes, however much experience there is; at INT_MAX another level
    // would overflow.
    const Case cases[] = {
        {89, INT_MAX}, {90, 0}, {99, 0}, {150, INT_MAX}, {INT_MAX, INT_MAX},
    };
    for (const Case& c : cases) {
        game = GameState{};
        game.heroLevel = c.level;
        game.heroExp = c.exp;
        CheckLevelUp();
        EXPECT_EQ(game.heroLevel, c.level);
        EXPECT_EQ(game.heroExp, c.exp);
        EXPECT_EQ(game.menuState, 0);
    }

    game = GameState{};
    game.heroLevel = 88;
    game.heroExp = 100000000;
    CheckLevelUp();
    EXPECT_EQ(game.heroLevel, 89);

    // A level below 1 from a save climbs with the first entry's requirement.
    game = GameState{};
    game.heroLevel = -3;
    game.heroExp = 50;
    // Already full: the points for the new level must be held at INT_MAX, not wrap to a negative
    // number.
    game.statusPoints = INT_MAX;
    CheckLevelUp();
    EXPECT_EQ(game.heroLevel, -2);
    EXPECT_EQ(game.statusPoints, INT_MAX);
}
