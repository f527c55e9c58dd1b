// Everything that differs between the three monster classes, as data. One shared routine
// (UpdateMonsterSlot, MoveMonsters) reads the row of the monster's class.
#pragma once

#include <cstdint>

#include "monsters/monster_state.h"

// An open interval of y differences (monster y minus the other's y).
struct YWindow {
    int low, high;
    bool Contains(float dy) const { return static_cast<float>(low) < dy && dy < static_cast<float>(high); }
};

struct ClassRules {
    bool walks;              // moves sideways and takes turn chances (not the rooted class)
    bool stretched;          // 128 x 128 tiles drawn at 256 x 256
    int halfSprite;          // the sprite's top-left is (x - halfSprite - cameraX, y - halfSprite - drawYOffset)
    int frameLength;         // frames per animation tile; 0 = the kind's own frameTicks
    int holyCountMax;        // the holy counter counts on while between 1 and this
    int holyHitValues[5];    // counter values at which the holy light can hit
    int holyHitValueCount;
    YWindow holyWindow;      // monster y - holyY
    int strikeHalfWidth;     // hw for the heroine's strike
    YWindow strikeWindow;    // monster y - heroY, the heroine's strike
    YWindow hitWindow;       // monster y - heroY, the monster's own hit
    bool strikesAtHeroine;   // idle cycle while engaged; the strike tiles are drawn at her
};

// The monster's hit lands when strikeTimer reaches 3 frame lengths; the strike ends at 7.
constexpr int kStrikeLandingTiles = 3;
constexpr int kStrikeTiles = 7;
constexpr int kRootedFrameLength = 12;

// clang-format off
constexpr ClassRules kClassRules[] = {
    // Walker
    {true,  false,  64, 0,   40, {0, 40},              2, {-128, 128},  28, {-64, 64},   {-64, 64},  false},
    // Giant
    {true,  true,  128, 12, 120, {0, 30, 60, 90, 120}, 5, {-128, 192},  56, {-128, 128}, {-96, 96},  false},
    // Rooted
    {false, false,  64, 12,  60, {0, 30, 60},          3, {-128, 128},  28, {-64, 64},   {-16, 128}, true},
};
// clang-format on

inline const ClassRules& RulesOf(MonsterClass c) { return kClassRules[static_cast<int>(c)]; }

static_assert(static_cast<int>(MonsterClass::Walker) == 0 &&
              static_cast<int>(MonsterClass::Giant) == 1 &&
              static_cast<int>(MonsterClass::Rooted) == 2);
