// The world: the current map, the view, the collision grid, the layers, the warps and the entry fade.
#pragma once

#include <cstdint>

#include "platform/platform.h"

constexpr int kGridRows = 15;
constexpr int kGridColumns = 400;
constexpr int kGridCells = kGridRows * kGridColumns;
constexpr int kTileSize = 32;
constexpr int kMapStripCount = 20;
constexpr int kWarpSlotCount = 20;
constexpr std::int32_t kLayerOff = 42;  // a layer divisor of 42 switches the layer off

// One warp gate of the current map.
struct WarpSlot {
    float x;               // world x of the gate's centre
    float y;               // world y of the gate's reference point
    std::int32_t destX;    // becomes savedX when the warp is taken
    std::int32_t destY;    // becomes savedY when the warp is taken
    std::int32_t destMap;  // map loaded when the warp is taken
    std::uint8_t active;   // 1 while the warp exists on the current map
};

struct WorldState {
    std::int8_t mapId;           // code of the current map, 1-5
    std::int32_t savedX;         // entry point: cameraX on arrival (checkpoint)
    std::int32_t savedY;         // entry point: heroY on arrival
    float cameraX;               // world x of the left screen edge

    // Row-major, cell = row * 400 + column; 0 open, 1 solid.
    std::int8_t collisionGrid[kGridCells];

    // The three parallax layer slots, far to near. The map loader fills them for play;
    // the title screen puts its own panels into the sky slot and switches the others off.
    // An empty slot holds -1 (draws nothing, releasing it does nothing).
    ImageHandle skyImages[2] = {-1, -1};  // even and odd panels
    ImageHandle middleImage = -1;
    ImageHandle mapStrips[kMapStripCount] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                             -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    std::int32_t skyDivisor = kLayerOff;
    std::int32_t middleDivisor = kLayerOff;
    std::int32_t mapDivisor = kLayerOff;

    std::int32_t entryFade;  // frames left of the fade-in after a map load

    WarpSlot warpSlots[kWarpSlotCount];
};
