#include "shell/frame_loop.h"

#include "game_state.h"
#include "platform/platform.h"

void WaitNextFrame() {
    // Busy-wait: the frame clock is the game's own pacing; presenting never waits.
    while (static_cast<std::uint32_t>(SysNowMillis(0)) - game.lastTick < 5u) {
    }
    game.lastTick = static_cast<std::uint32_t>(SysNowMillis(0));
}

void ReadPadEdges() {
    std::uint32_t bits = static_cast<std::uint32_t>(InReadPad(0x1001));
    game.padPressedPrev = game.padPressed;
    game.padPressed = bits & ~game.padHeld;
    game.padHeld = bits;
}
