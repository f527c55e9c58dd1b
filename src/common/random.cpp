/*
 * Each draw advances game.randState, so copying a saved GameState back also rewinds the rolls.
 */
#include "common/random.h"

#include "game_state.h"

int Rand() {
    game.randState = game.randState * 214013u + 2531011u;
    return static_cast<int>((game.randState >> 16) & 0x7FFF);
}

int RollPercent() {
    int fromFrame = static_cast<int>(game.frameCount % 101u);
    return (fromFrame + Rand() % 101) % 101;
}
