// The heroine: position, speeds, stats, experience, the attack and the magic skills.
#pragma once

#include <cstdint>

struct HeroState {
    // Position and motion. Her x on screen never changes (320); walking scrolls cameraX.
    float heroX;                     // screen x of her box centre
    float heroY;                     // y of her box centre
    float heroVx;                    // horizontal speed, positive = right
    float heroVy;                    // vertical speed, negative = up
    std::uint8_t heroAirborne;       // 1 while no solid tile is under her
    std::uint8_t heroFacing;         // 0 facing right, 1 facing left
    std::uint8_t heroHitWall;        // her last horizontal move was stopped by a wall
    float heroAirAccel;              // air-control term, cleared after every collision step
    std::uint8_t jumpCutEarly;       // the jump button was let go in the slow part of the rise
    std::uint8_t jumpCutLate;        // the jump button was let go near the top
    std::uint8_t heroCrouching;
    std::uint8_t heroResetPending;   // set by a map load: the next frame zeroes heroVx
    float maxWalkSpeed;              // from AGI, worked out every frame

    // The melee attack and the strike marks the monsters read.
    std::uint8_t heroAttacking;
    float heroAttackTimer;           // 0 up to 144
    std::uint8_t strikeFrame;
    std::uint8_t strikeFramePrev;

    // Character values: points, the six stats, level and experience (all saved).
    std::int32_t heroHp;
    std::int32_t heroHpMax;
    std::int32_t heroMp;
    std::int32_t heroMpMax;
    std::int32_t heroAgility;    // AGI
    std::int32_t heroStrength;   // STR
    std::int32_t heroMagic;      // INT
    std::int32_t heroDexterity;  // DEX
    std::int32_t heroDefence;    // VIT
    std::int32_t heroLuck;       // LUK
    std::int32_t heroLevel;
    std::int32_t heroExp;        // gathered since the last level-up
    std::int32_t statusPoints;   // unspent, spent in the status window

    // Magic skills. hiru heals at once; bless and guro raise stats for a while; holy sends
    // a travelling light.
    std::uint8_t hiruActive;
    std::int32_t hiruTimer;      // frames since the cast, 0..200
    std::int32_t hiruHeal;       // HP healed by the last cast

    std::uint8_t blessState;     // 0 idle, 1 opening, 2 lasting
    std::int32_t blessTimer;     // 0..200 while opening
    std::int32_t blessAfter;     // play frames spent lasting
    std::int32_t blessBonus;     // added to STR and DEX; 0 when idle

    std::uint8_t guroState;
    std::int32_t guroTimer;
    std::int32_t guroAfter;
    std::int32_t guroBonus;      // added to LUK; 0 when idle

    std::uint8_t holyActive;     // 0 idle, 1 opening, 2 the light flies
    float holyTimer;             // frames since the cast
    std::uint8_t holyFacing;     // heroFacing at the cast
    float holyX;                 // the light's screen x at the cast, moved 1 px per play frame
    float holyY;
    float holyShiftX;            // camera movement since the cast
};
