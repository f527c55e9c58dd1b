// The monsters: the 28 kinds' slot tables and the heroine's damage numbers.
#pragma once

#include <cstdint>

constexpr int kMonsterKindCount = 28;
constexpr int kSlotsPerKind = 20;
constexpr int kPopsPerSlot = 5;
constexpr int kHeroPops = 30;

// How a kind moves and is drawn.
enum class MonsterClass : std::uint8_t {
    Walker,  // 128 x 128 sprite, walks
    Giant,   // 128 x 128 tiles drawn stretched to 256 x 256, larger hit ranges
    Rooted,  // 128 x 128 sprite, never moves sideways, strikes where the heroine stands
};

// What a monster is doing about the heroine (the slot's attackState byte).
struct AttackState {
    enum : std::uint8_t {
        Roaming = 0,   // walks
        Engaged = 1,   // the heroine is near: stands and faces her
        Striking = 2,  // plays its strike; the hit lands part-way through
    };
};

// One monster: an occupied slot of its kind's table.
struct MonsterSlot {
    float speed;        // horizontal pixels per frame; the sign is the walking direction
    float x;            // world x of the collision box centre
    float y;            // y of the collision box centre
    float vy;           // vertical speed, down positive
    std::uint8_t airborne;  // 1 while no solid tile is under the box
    std::uint8_t state;     // MonsterState::Empty / Alive / Dying
    std::int32_t hp;
    std::uint8_t attackState;  // AttackState::Roaming / Engaged / Striking
    std::int32_t strikeTimer;  // frames since the current strike began
    std::int32_t popValue[kPopsPerSlot];  // the last five damage numbers dealt to it
    std::int32_t popTimer[kPopsPerSlot];  // age in frames of each; 0 = idle entry
    std::int8_t popIndex;                 // entry the next hit uses, 0-4
    std::uint8_t facesLeft;
    std::int32_t dyingTimer;
    std::int8_t holyHitCounter;  // paces the hits of one holy cast on this monster
};

struct MonsterState {
    // The slot's state byte.
    enum : std::uint8_t {
        Empty = 0,  // free: neither moved nor drawn; only its damage numbers in flight are
        Alive = 1,
        Dying = 2,  // blinks until dyingTimer passes 200, then Empty
    };

    // Every kind's 20 slots, indexed by kind number then slot; zero-filled (all Empty).
    MonsterSlot monsterSlots[kMonsterKindCount][kSlotsPerKind];

    // The heroine's damage numbers: a ring of 30 entries, one per strike that reached her.
    std::int32_t heroPopValue[kHeroPops];  // damage taken; 0 = dodged
    std::int32_t heroPopTimer[kHeroPops];  // age in frames; 0 = idle entry
    std::uint8_t heroPopIndex;             // entry the next strike uses, 0-29
    std::int32_t critColourStep;           // 0-20: colour of the next critical number drawn
};
