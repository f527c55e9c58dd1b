// A new game's heroine on a flat floor, and play frames reduced to the heroine's part.
#pragma once

#include <cstdint>

#include "game_state.h"
#include "hero/hero_drawing.h"
#include "hero/hero_movement.h"
#include "hero/skills.h"

namespace hero_test {

constexpr std::uint32_t kDown = 0x01, kLeft = 0x02, kRight = 0x04, kUp = 0x08;
constexpr std::uint32_t kAttack = 0x10, kJump = 0x20, kMagic = 0x40;

constexpr int kFloorRow = 10;  // floor tiles start at y 320: she stands with heroY about 263

// Fills the grid: open, with a solid floor row across the whole map.
inline void FlatFloor() {
    for (auto& cell : game.collisionGrid) cell = 0;
    for (int c = 0; c < kGridColumns; ++c) game.collisionGrid[kFloorRow * kGridColumns + c] = 1;
}

// The pad words of one frame, as the frame loop reads them.
inline void Pad(std::uint32_t held) {
    game.padPressedPrev = game.padPressed;
    game.padPressed = held & ~game.padHeld;
    game.padHeld = held;
}

// One play frame's heroine work: the update phase when no menu is open, then her drawing
// and the skill effects.
inline void Frame(std::uint32_t held = 0) {
    Pad(held);
    if (game.menuState == 0) {
        game.frameCount += 1;
        UpdateHeroine();
        DrawHeroine();
    } else {
        DrawHeroineInMenu();
    }
    DrawSkillEffects();
}

inline void Frames(int n, std::uint32_t held = 0) {
    for (int i = 0; i < n; ++i) Frame(held);
}

// A new game's values, the heroine standing on the floor at the new-game view.
inline void NewGameOnFloor() {
    game = GameState{};
    game.heroHp = game.heroHpMax = 617;
    game.heroMp = game.heroMpMax = 208;
    game.heroAgility = game.heroStrength = game.heroMagic = 1;
    game.heroDexterity = game.heroDefence = game.heroLuck = 1;
    game.heroLevel = 1;
    game.mapId = 1;
    game.cameraX = 1680;
    game.heroX = 320;
    game.heroY = 263;
    game.heroAirborne = 1;
    FlatFloor();
    Frames(3);
    game.frameCount = 0;
}

}  // namespace hero_test
