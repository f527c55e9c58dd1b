#include <gtest/gtest.h>

#include "common/random.h"
#include "game_state.h"

// The generator's first draws from state 1 are fixed for every run of the game.
TEST(Random, SequenceFromStateOne) {
    game = GameState{};
    const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358};
    for (int e : expected) EXPECT_EQ(Rand(), e);
}

TEST(Random, RollPercentCombinesFrameAndDraw) {
    game = GameState{};
    game.frameCount = 100;  // 100 mod 101 = 100; first draw 41 mod 101 = 41
    EXPECT_EQ(RollPercent(), (100 + 41) % 101);
    game.frameCount = 0xFFFFFFFFu;  // large counts stay in range
    int r = RollPercent();
    EXPECT_GE(r, 0);
    EXPECT_LE(r, 100);
}
