#include "world/warps.h"

#include "common/assets.h"
#include "common/pad.h"
#include "game_state.h"
#include "platform/platform.h"
#include "world/map_loader.h"
#include "world/truncate.h"

namespace {

constexpr std::uint32_t kWarpFrameTicks = 12;  // play frames per animation tile
constexpr std::uint32_t kWarpFrameCount = 6;

// The heroine's box (32 x 112 around her centre) against the gate's trigger box: 80 wide
// around the gate's x, and the band from y + 16 to y + 28.
bool HeroineInTrigger(const WarpSlot& w) {
    return game.heroX + 16 > w.x - 40 - game.cameraX && w.x + 40 - game.cameraX > game.heroX - 16 &&
           game.heroY + 56 > w.y + 16 && game.heroY - 56 < w.y + 28;
}

}  // namespace

void UpdateWarps() {
    for (int i = 0; i < kWarpSlotCount; ++i) {
        // Read through the table each time: a warp taken below loads the next map's slots,
        // and the slots after it are already the new map's.
        const WarpSlot& w = game.warpSlots[i];
        if (w.active != 1) continue;
        ImageHandle frame = assets.warpFrames[(game.frameCount / kWarpFrameTicks) % kWarpFrameCount];
        GfxDraw(Trunc(w.x - 64 - game.cameraX), Trunc(w.y - 36), frame, 1);

        if ((game.padPressed & kPadUp) != 0 && game.menuState == 0 && HeroineInTrigger(w)) {
            game.savedX = w.destX;
            game.savedY = w.destY;
            game.padPressed = 0;  // one warp per press; later steps of the frame see no press
            LoadMap(static_cast<std::int8_t>(w.destMap));
        }
    }
}
