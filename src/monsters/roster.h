// The 28 monster kinds: one constant row each, and placing monsters into slots.
#pragma once

#include <cstdint>

#include "monsters/monster_state.h"

// Kind numbers. The number is also the index of the kind's sprite table, defeat picture
// and gallery place.
namespace Kind {
enum : int {
    alg, enc, fabl, flog, goki, gokibig, hidora, mandora, marlin, penomena,
    polin, popolin, taraflog, spore, spore2, hebi, hebi2, hebi3, mandora2, ougon,
    bigpolin, bigflog, doro, wil, luna, eldwil, lunad, lunabig,
};
}

// One roster row: every constant of a kind. A zero turnPeriod means the kind never turns
// (the rooted kinds); spawnHp 0 means no map places the kind (no spawn constants).
struct MonsterKind {
    int number;
    const char* name;
    MonsterClass monsterClass;
    std::uint8_t collisionCode;  // handed to MoveAndCollide; names the kind in wall reactions
    const char* spriteSheet;     // 17 tiles of 128 x 128, 6 across
    const char* defeatPicture;   // 640 x 480, shown by the defeat scene and the gallery
    int drawYOffset;  // pixels the sprite is drawn above the box centre beyond half its height
    int frameTicks;   // frames per animation tile
    // Combat
    int evasion;
    int accuracy;
    int attackPower;
    int attackPeriod;
    int experience;
    // Movement
    int turnPeriod;
    int engageRange;
    int boxWidth;
    int boxHeight;
    // Spawn
    double spawnSpeed;
    int spawnHp;
};

extern const MonsterKind kRoster[kMonsterKindCount];

// Whether a kind has spawn constants (only those can be placed).
bool KindSpawns(int kind);

// The kind whose collision code is `code`, or -1 (the heroine's code 0 and unknown codes).
int KindOfCollisionCode(std::uint8_t code);

// The fixed orders in which the passes visit the kinds.
extern const int kMovementPassOrder[kMonsterKindCount];
extern const int kUpdatePassOrder[kMonsterKindCount];
extern const int kPopupPassOrder[kMonsterKindCount];

// Occupies `slot` of `kind` with a fresh monster centred at (x, y); one random draw.
// Kinds without spawn constants and numbers out of range are ignored.
void SpawnMonster(int kind, int slot, float x, float y);
// Every slot of every kind becomes Empty with holyHitCounter 0; nothing else changes.
void ClearMonsters();
