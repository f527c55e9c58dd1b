// Small helpers shared by the monster, HUD and defeat-scene unit tests.
#pragma once

#include <cstdint>

#include "game_state.h"
#include "monsters/roster.h"

// The generator's state after `draws` draws from `from`, worked out independently of Rand().
inline std::uint32_t StateAfterDraws(int draws, std::uint32_t from = 1) {
    for (int i = 0; i < draws; ++i) from = from * 214013u + 2531011u;
    return from;
}

// A fresh game with the new-game stats; the heroine at her screen place.
inline void ResetToNewGame() {
    game = GameState{};
    game.heroX = 320;
    game.heroY = 240;
    game.heroHp = game.heroHpMax = 617;
    game.heroMp = game.heroMpMax = 208;
    game.heroAgility = game.heroStrength = game.heroMagic = 1;
    game.heroDexterity = game.heroDefence = game.heroLuck = 1;
    game.heroLevel = 1;
}

// An Alive, roaming monster at screen x `sx` (cameraX stays as it is) and y `y`.
inline MonsterSlot& PlaceMonster(int kind, int slot, float sx, float y, std::int32_t hp = 1000) {
    MonsterSlot& s = game.monsterSlots[kind][slot];
    s = MonsterSlot{};
    s.state = MonsterState::Alive;
    s.attackState = AttackState::Roaming;
    s.x = sx + game.cameraX;
    s.y = y;
    s.hp = hp;
    s.speed = 0.7f;
    return s;
}
