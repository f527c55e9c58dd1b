// Tile collision: the grid under a point and moving a box against it.
#pragma once

#include <cstdint>

std::uint8_t TileAt(float x, float y, std::uint8_t code);

struct ProbeResult {
    bool hit;
};
ProbeResult ProbeTile(float px, float py, float& dx, float& dy, std::uint8_t code, int slot);

void MoveAndCollide(float& x, float& y, float& vy, float dx, float dy, float w, float h,
                    std::uint8_t& airborne, std::uint8_t code, int slot);
