// Tile collision: the grid under a point and moving a box against it.
#pragma once

#include <cstdint>

// Code 0 is the heroine (x in screen terms); every other code names a monster kind.
constexpr std::uint8_t kHeroCollisionCode = 0;

// The grid byte under a point; points outside the grid read 0 (open). For code 0, x is a
// heroine screen x and cameraX is added; for every other code x is a world x.
std::uint8_t TileAt(float x, float y, std::uint8_t code);

enum ProbeResult : int {
    ProbeNone = 0,       // the moved point is open (or outside the grid)
    ProbeWallRight = 1,  // moving right into a solid cell; dx clamped
    ProbeWallLeft = 2,   // moving left into a solid cell; dx clamped
    ProbeFloor = 3,      // moving down into a solid cell; dy clamped
    ProbeCeiling = 4,    // moving up into a solid cell (or inside one, not moving); dy clamped
};

// Tests (px + dx, py + dy); on a hit clamps dx or dy so the point ends just outside the
// solid cell and applies the wall reaction of the code (heroHitWall, or the speed of the
// monster of that kind in `slot` reversed).
ProbeResult ProbeTile(float px, float py, float& dx, float& dy, std::uint8_t code, int slot);

// Moves the box centred on (x, y), w x h, by (dx, dy) against the grid. vy is changed only
// by landing (0) and ceiling contact (x -0.1); airborne is always written.
void MoveAndCollide(float& x, float& y, float& vy, float dx, float dy, float w, float h,
                    std::uint8_t& airborne, std::uint8_t code, int slot);
