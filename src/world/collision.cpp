#include "world/collision.h"

#include "game_state.h"
#include "monsters/roster.h"
#include "world/truncate.h"

std::uint8_t TileAt(float x, float y, std::uint8_t code) {
    int column = code == kHeroCollisionCode ? (Trunc(x) + Trunc(game.cameraX)) / kTileSize
                                            : Trunc(x) / kTileSize;
    int row = Trunc(y) / kTileSize;
    if (column >= kGridColumns || row >= kGridRows || column < 0 || row < 0) return 0;
    return static_cast<std::uint8_t>(game.collisionGrid[row * kGridColumns + column]);
}

namespace {

// A wall stopped the object: the heroine notes it, a monster turns back.
void WallReaction(std::uint8_t code, int slot) {
    if (code == kHeroCollisionCode) {
        game.heroHitWall = 1;
        return;
    }
    int kind = KindOfCollisionCode(code);
    if (kind < 0 || slot < 0 || slot >= kSlotsPerKind) return;
    float& speed = game.monsterSlots[kind][slot].speed;
    speed = -speed;
}

}  // namespace

ProbeResult ProbeTile(float px, float py, float& dx, float& dy, std::uint8_t code, int slot) {
    float ex = px + dx;
    float ey = py + dy;
    if (TileAt(ex, ey, code) != 1) return ProbeNone;
    // A hit means (ex, ey) lies on the grid, so the truncations below are small numbers.
    if (dy > 0) {
        dy = kTileSize * (Trunc(ey) / kTileSize) - py - 1;
        return ProbeFloor;
    }
    if (dy < 0) {
        dy = kTileSize * (Trunc(ey) / kTileSize + 1) - py + 1;
        return ProbeCeiling;
    }
    if (dx > 0) {
        if (code == kHeroCollisionCode) {
            // The heroine's x is a screen x: shift the cell edge by the camera's offset
            // within its tile.
            int r = (Trunc(game.cameraX) - 32000) % kTileSize;
            dx = kTileSize * (Trunc(ex) / kTileSize) - px - r - 1;
        } else {
            dx = kTileSize * (Trunc(ex) / kTileSize) - px - 1;
        }
        WallReaction(code, slot);
        return ProbeWallRight;
    }
    if (dx < 0) {
        if (code == kHeroCollisionCode) {
            int r = (Trunc(game.cameraX) + 32000) % kTileSize;
            dx = kTileSize * (Trunc(ex) / kTileSize + 1) - px - r + 1;
        } else {
            dx = kTileSize * (Trunc(ex) / kTileSize + 1) - px + 1;
        }
        WallReaction(code, slot);
        return ProbeWallLeft;
    }
    return ProbeCeiling;  // inside a solid cell without moving
}

void MoveAndCollide(float& x, float& y, float& vy, float dx, float dy, float w, float h,
                    std::uint8_t& airborne, std::uint8_t code, int slot) {
    float hw = w * 0.5f;
    float hh = h * 0.5f;
    float z = 0;

    // Vertical pass: the bottom corners land, the top corners bump.
    if (ProbeTile(x - hw, y + hh, z, dy, code, slot) == ProbeFloor) vy = 0;
    if (ProbeTile(x + hw, y + hh, z, dy, code, slot) == ProbeFloor) vy = 0;
    if (ProbeTile(x - hw, y - hh, z, dy, code, slot) == ProbeCeiling) vy = vy * -0.1f;
    if (ProbeTile(x + hw, y - hh, z, dy, code, slot) == ProbeCeiling) vy = vy * -0.1f;
    y = y + dy;

    // Horizontal pass at the new height: left edge and one pixel right of the right edge,
    // at the bottom, top, middle and quarter heights.
    z = 0;
    const float probeY[5] = {y + hh, y - hh, y, y - h / 4, y + h / 4};
    for (float py : probeY) {
        ProbeTile(x - hw, py, dx, z, code, slot);
        ProbeTile(x + hw + 1, py, dx, z, code, slot);
    }

    if (code == kHeroCollisionCode) {
        game.cameraX += dx;
        if (game.holyActive != 0) game.holyShiftX += dx;
    } else {
        x += dx;
    }

    bool ground = TileAt(x - hw, y + hh + 1, code) != 0 || TileAt(x + hw, y + hh + 1, code) != 0;
    airborne = ground ? 0 : 1;

    if (code == kHeroCollisionCode) game.heroAirAccel = 0;
}
