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

// Whether a kind has spawn constants (only those can be placed).
bool KindSpawns(int kind);

// The kind whose collision code is `code`, or -1 (the heroine's code 0 and unknown codes).
int KindOfCollisionCode(std::uint8_t code);

// The roster, then the fixed orders in which the passes visit the kinds.
// clang-format off
inline constexpr MonsterKind kRoster[kMonsterKindCount] = {
//   #  name       class                code  sprite sheet                 defeat picture               yOff  tick  eva   acc   pow   per    exp    turn  eng   w     h   speed   hp
    { 0, "alg",      MonsterClass::Giant,  16, "tessabmp\\algall.gd1",      "tessabmp\\algaco.gd1",         14,  12,   70,   90,  500,  300,  18000,  400,  128,  112,  96,  0.0,     0},
    { 1, "enc",      MonsterClass::Giant,  19, "tessabmp\\encall.gd1",      "tessabmp\\encaco.gd1",         14,  12,  100,  105,  700,  300,  55000,  400,  128,  112,  96,  0.0,     0},
    { 2, "fabl",     MonsterClass::Walker,  8, "tessabmp\\fablall.gd1",     "tessabmp\\fablaco.gd1",         6,  12,   10,    5,   60,  270,     20,  500,   64,   56,  48,  0.4,   200},
    { 3, "flog",     MonsterClass::Walker,  9, "tessabmp\\flogall.gd1",     "tessabmp\\flogaco.gd1",        24,  12,   15,    6,   70,  230,     40,  400,   64,   56,  48,  0.7,   410},
    { 4, "goki",     MonsterClass::Walker, 11, "tessabmp\\gokiall.gd1",     "tessabmp\\gokiaco.gd1",        15,   7,   36,   25,   90,  150,    550,  350,   64,   56,  48,  0.0,     0},
    { 5, "gokibig",  MonsterClass::Walker, 17, "tessabmp\\gokibigall.gd1",  "tessabmp\\gokibigaco.gd1",     15,   7,   85,   85,  180,  100,   9900,  330,   64,   56,  48,  0.0,     0},
    { 6, "hidora",   MonsterClass::Rooted, 14, "tessabmp\\hidoraall.gd1",   "tessabmp\\hidoraaco.gd1",      22,  12,   60,   70,  190,  140,   5200,    0,  256,   56,  48,  0.0,     0},
    { 7, "mandora",  MonsterClass::Rooted, 12, "tessabmp\\mandoraall.gd1",  "tessabmp\\mandoraaco.gd1",    -10,  12,   50,   30,  300,  250,   2500,    0,  256,   56,  48,  0.0,     0},
    { 8, "marlin",   MonsterClass::Walker, 13, "tessabmp\\marlinall.gd1",   "tessabmp\\marlinaco.gd1",      12,   8,   50,   35,  200,  170,   2000,  320,   64,   56,  48,  0.0,     0},
    { 9, "penomena", MonsterClass::Rooted, 18, "tessabmp\\penomenaall.gd1", "tessabmp\\penomenaaco.gd1",    22,  12,   80,  120,  240,  180,  49000,    0,  256,   56,  48,  0.0,     0},
    {10, "polin",    MonsterClass::Walker,  7, "tessabmp\\polinall.gd1",    "tessabmp\\polinaco.gd1",       12,  12,    3,    0,   30,  300,     10,  300,   64,   56,  48,  0.7,   120},
    {11, "popolin",  MonsterClass::Walker, 10, "tessabmp\\popolinall.gd1",  "tessabmp\\popolinaco.gd1",     12,  10,   25,   20,  150,  230,    320,  300,   64,   56,  48,  0.0,     0},
    {12, "taraflog", MonsterClass::Walker, 15, "tessabmp\\taraflogall.gd1", "tessabmp\\taraflogaco.gd1",    24,  10,   60,   55,  280,  190,   4300,  510,   64,   56,  48,  0.0,     0},
    {13, "spore",    MonsterClass::Walker, 20, "tessabmp\\sporeall.gd1",    "tessabmp\\sporeaco.gd1",       19,  12,   25,   15,  120,  230,    150,  300,   64,   56,  48,  1.0,   800},
    {14, "spore2",   MonsterClass::Walker, 21, "tessabmp\\spore2all.gd1",   "tessabmp\\spore2aco.gd1",      19,  12,   70,   75,  340,  220,   7700,  300,   64,   56,  48,  0.0,     0},
    {15, "hebi",     MonsterClass::Walker, 22, "tessabmp\\hebiall.gd1",     "tessabmp\\hebiaco.gd1",         4,   8,   40,   30,   50,  150,     70,  300,   64,   56,  48,  1.0,   350},
    {16, "hebi2",    MonsterClass::Walker, 23, "tessabmp\\hebi2all.gd1",    "tessabmp\\hebi2aco.gd1",        4,   7,   60,   50,   90,  130,    770,  300,   64,   56,  48,  0.0,     0},
    {17, "hebi3",    MonsterClass::Walker, 24, "tessabmp\\hebi3all.gd1",    "tessabmp\\hebi3aco.gd1",        4,   6,  124,  130,  190,  100,  30000,  300,   64,   56,  48,  0.0,     0},
    {18, "mandora2", MonsterClass::Rooted, 25, "tessabmp\\mandora2all.gd1", "tessabmp\\mandora2aco.gd1",   -10,  12,   70,   82,  470,  220,  15000,    0,  256,   56,  48,  0.0,     0},
    {19, "ougon",    MonsterClass::Giant,  26, "tessabmp\\ougonall.gd1",    "tessabmp\\ougonaco.gd1",       54,  12,  110,  120,  700,  230,  99000,  300,   64,   56,  48,  0.0,     0},
    {20, "bigpolin", MonsterClass::Giant,  27, "tessabmp\\polinall.gd1",    "tessabmp\\bigpolinaco.gd1",    50,  12,   30,   60,  220,  250,   1200,  300,   64,   56,  48,  0.0,     0},
    {21, "bigflog",  MonsterClass::Giant,  28, "tessabmp\\flogall.gd1",     "tessabmp\\bigflogaco.gd1",     70,  12,   60,  100,  380,  240,  19000,  300,   64,   56,  48,  0.0,     0},
    {22, "doro",     MonsterClass::Walker, 29, "tessabmp\\doroall.gd1",     "tessabmp\\doroaco.gd1",        12,  12,    7,    3,   50,  280,     15,  300,   64,   56,  48,  0.8,   160},
    {23, "wil",      MonsterClass::Walker, 50, "tessabmp\\wilall.gd1",      "tessabmp\\wilaco.gd1",         19,  12,   15,   23,  160,  280,    430,  300,   64,   56,  48,  0.8,  1700},
    {24, "luna",     MonsterClass::Walker, 51, "tessabmp\\lunaall.gd1",     "tessabmp\\lunaaco.gd1",         9,   9,   30,   20,   60,  180,     50,  300,   64,   56,  48,  1.2,   300},
    {25, "eldwil",   MonsterClass::Walker, 52, "tessabmp\\eldwilall.gd1",   "tessabmp\\eldwilaco.gd1",      19,   9,  105,  115,  500,  240,  58000,  300,   64,   56,  48,  0.0,     0},
    {26, "lunad",    MonsterClass::Walker, 53, "tessabmp\\lunadall.gd1",    "tessabmp\\lunadaco.gd1",        9,   8,   85,   90,  170,  130,   8800,  300,   64,   56,  48,  0.0,     0},
    {27, "lunabig",  MonsterClass::Giant,  54, "tessabmp\\lunabigall.gd1",  "tessabmp\\lunabigaco.gd1",     41,  12,   43,   60,  240,  240,   1800,  300,   64,   56,  48,  0.0,     0},
};

inline constexpr int kMovementPassOrder[kMonsterKindCount] = {
    Kind::doro, Kind::lunabig, Kind::lunad, Kind::eldwil, Kind::luna, Kind::wil, Kind::spore,
    Kind::spore2, Kind::hebi, Kind::hebi2, Kind::hebi3, Kind::mandora2, Kind::ougon,
    Kind::bigpolin, Kind::bigflog, Kind::polin, Kind::fabl, Kind::flog, Kind::goki,
    Kind::gokibig, Kind::marlin, Kind::popolin, Kind::taraflog, Kind::hidora, Kind::penomena,
    Kind::mandora, Kind::alg, Kind::enc,
};

// The six giant kinds, then the four rooted, then the eighteen walkers.
inline constexpr int kUpdatePassOrder[kMonsterKindCount] = {
    Kind::alg, Kind::enc, Kind::ougon, Kind::bigpolin, Kind::bigflog, Kind::lunabig,
    Kind::hidora, Kind::penomena, Kind::mandora, Kind::mandora2,
    Kind::doro, Kind::polin, Kind::fabl, Kind::flog, Kind::luna, Kind::hebi, Kind::spore,
    Kind::popolin, Kind::wil, Kind::goki, Kind::hebi2, Kind::marlin, Kind::taraflog,
    Kind::spore2, Kind::lunad, Kind::gokibig, Kind::hebi3, Kind::eldwil,
};

// Visited for each slot 0-19 in turn (slot-major).
inline constexpr int kPopupPassOrder[kMonsterKindCount] = {
    Kind::wil, Kind::luna, Kind::eldwil, Kind::lunad, Kind::lunabig, Kind::doro, Kind::spore,
    Kind::spore2, Kind::hebi, Kind::hebi2, Kind::hebi3, Kind::mandora2, Kind::ougon,
    Kind::bigpolin, Kind::bigflog, Kind::polin, Kind::alg, Kind::enc, Kind::fabl, Kind::flog,
    Kind::goki, Kind::gokibig, Kind::hidora, Kind::mandora, Kind::marlin, Kind::penomena,
    Kind::popolin, Kind::taraflog,
};
// clang-format on

// Occupies `slot` of `kind` with a fresh monster centred at (x, y); one random draw.
// Kinds without spawn constants and numbers out of range are ignored.
void SpawnMonster(int kind, int slot, float x, float y);
// Every slot of every kind becomes Empty with holyHitCounter 0; nothing else changes.
void ClearMonsters();
