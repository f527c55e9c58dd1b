#include "world/collision.h"

#include <cmath>

#include "game_state.h"
#include "monsters/roster.h"
#include "world/truncate.h"

namespace {

// Trunc of a float's value, without going through double, with one test on the common
// path: the same clamps (1e9 is exact as a float) and the same result.
[[gnu::always_inline]] inline int TruncF(float v) {
    if (std::fabs(v) <= 1e9f) return static_cast<int>(v);  // false for NaN
    if (!(v == v)) return 0;
    return v > 0 ? 1000000000 : -1000000000;
}

// TileAt, inlined into the probes: the movement of every monster makes 15 of them a frame.
[[gnu::always_inline]] inline std::uint8_t Tile(float x, float y, std::uint8_t code) {
    int column = code == kHeroCollisionCode ? (TruncF(x) + TruncF(game.cameraX)) / kTileSize
                                            : TruncF(x) / kTileSize;
    int row = TruncF(y) / kTileSize;
    if (static_cast<unsigned>(column) >= static_cast<unsigned>(kGridColumns) ||
        static_cast<unsigned>(row) >= static_cast<unsigned>(kGridRows))
        return 0;
    return static_cast<std::uint8_t>(game.collisionGrid[row * kGridColumns + column]);
}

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

namespace {

[[gnu::always_inline]] inline ProbeResult Probe(float px, float py, float& dx, float& dy,
                                                std::uint8_t code, int slot) {
    float ex = px + dx;
    float ey = py + dy;
    if (Tile(ex, ey, code) != 1) return ProbeNone;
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

}  // namespace

std::uint8_t TileAt(float x, float y, std::uint8_t code) { return Tile(x, y, code); }

ProbeResult ProbeTile(float px, float py, float& dx, float& dy, std::uint8_t code, int slot) {
    return Probe(px, py, dx, dy, code, slot);
}

void MoveAndCollide(float& x, float& y, float& vy, float dx, float dy, float w, float h,
                    std::uint8_t& airborne, std::uint8_t code, int slot) {
    float hw = w * 0.5f;
    float hh = h * 0.5f;
    float z = 0;

    // Vertical pass: the bottom corners land, the top corners bump.
    if (Probe(x - hw, y + hh, z, dy, code, slot) == ProbeFloor) vy = 0;
    if (Probe(x + hw, y + hh, z, dy, code, slot) == ProbeFloor) vy = 0;
    if (Probe(x - hw, y - hh, z, dy, code, slot) == ProbeCeiling) vy = vy * -0.1f;
    if (Probe(x + hw, y - hh, z, dy, code, slot) == ProbeCeiling) vy = vy * -0.1f;
    y = y + dy;

    // Horizontal pass at the new height: left edge and one pixel right of the right edge,
    // at the bottom, top, middle and quarter heights.
    z = 0;
    const float probeY[5] = {y + hh, y - hh, y, y - h / 4, y + h / 4};
    for (float py : probeY) {
        Probe(x - hw, py, dx, z, code, slot);
        Probe(x + hw + 1, py, dx, z, code, slot);
    }

    if (code == kHeroCollisionCode) {
        game.cameraX += dx;
        if (game.holyActive != 0) game.holyShiftX += dx;
    } else {
        x += dx;
    }

    bool ground = Tile(x - hw, y + hh + 1, code) != 0 || Tile(x + hw, y + hh + 1, code) != 0;
    airborne = ground ? 0 : 1;

    if (code == kHeroCollisionCode) game.heroAirAccel = 0;
}
