#include "monsters/roster.h"

#include "game_state.h"
#include "shell/random.h"

namespace {
constexpr MonsterClass W = MonsterClass::Walker;
constexpr MonsterClass G = MonsterClass::Giant;
constexpr MonsterClass R = MonsterClass::Rooted;
}  // namespace

// clang-format off
constexpr MonsterKind kRoster[kMonsterKindCount] = {
//   #   name        class code  sprite sheet                       defeat picture                    yOff tick eva  acc  pow  per    exp  turn  eng  w    h   speed  hp
    { 0, "alg",      G, 16, "tessabmp\\algall.gd1",      "tessabmp\\algaco.gd1",      14, 12,  70,  90, 500, 300, 18000, 400, 128, 112, 96, 0.0,    0},
    { 1, "enc",      G, 19, "tessabmp\\encall.gd1",      "tessabmp\\encaco.gd1",      14, 12, 100, 105, 700, 300, 55000, 400, 128, 112, 96, 0.0,    0},
    { 2, "fabl",     W,  8, "tessabmp\\fablall.gd1",     "tessabmp\\fablaco.gd1",      6, 12,  10,   5,  60, 270,    20, 500,  64,  56, 48, 0.4,  200},
    { 3, "flog",     W,  9, "tessabmp\\flogall.gd1",     "tessabmp\\flogaco.gd1",     24, 12,  15,   6,  70, 230,    40, 400,  64,  56, 48, 0.7,  410},
    { 4, "goki",     W, 11, "tessabmp\\gokiall.gd1",     "tessabmp\\gokiaco.gd1",     15,  7,  36,  25,  90, 150,   550, 350,  64,  56, 48, 0.0,    0},
    { 5, "gokibig",  W, 17, "tessabmp\\gokibigall.gd1",  "tessabmp\\gokibigaco.gd1",  15,  7,  85,  85, 180, 100,  9900, 330,  64,  56, 48, 0.0,    0},
    { 6, "hidora",   R, 14, "tessabmp\\hidoraall.gd1",   "tessabmp\\hidoraaco.gd1",   22, 12,  60,  70, 190, 140,  5200,   0, 256,  56, 48, 0.0,    0},
    { 7, "mandora",  R, 12, "tessabmp\\mandoraall.gd1",  "tessabmp\\mandoraaco.gd1",  -10, 12, 50,  30, 300, 250,  2500,   0, 256,  56, 48, 0.0,    0},
    { 8, "marlin",   W, 13, "tessabmp\\marlinall.gd1",   "tessabmp\\marlinaco.gd1",   12,  8,  50,  35, 200, 170,  2000, 320,  64,  56, 48, 0.0,    0},
    { 9, "penomena", R, 18, "tessabmp\\penomenaall.gd1", "tessabmp\\penomenaaco.gd1", 22, 12,  80, 120, 240, 180, 49000,   0, 256,  56, 48, 0.0,    0},
    {10, "polin",    W,  7, "tessabmp\\polinall.gd1",    "tessabmp\\polinaco.gd1",    12, 12,   3,   0,  30, 300,    10, 300,  64,  56, 48, 0.7,  120},
    {11, "popolin",  W, 10, "tessabmp\\popolinall.gd1",  "tessabmp\\popolinaco.gd1",  12, 10,  25,  20, 150, 230,   320, 300,  64,  56, 48, 0.0,    0},
    {12, "taraflog", W, 15, "tessabmp\\taraflogall.gd1", "tessabmp\\taraflogaco.gd1", 24, 10,  60,  55, 280, 190,  4300, 510,  64,  56, 48, 0.0,    0},
    {13, "spore",    W, 20, "tessabmp\\sporeall.gd1",    "tessabmp\\sporeaco.gd1",    19, 12,  25,  15, 120, 230,   150, 300,  64,  56, 48, 1.0,  800},
    {14, "spore2",   W, 21, "tessabmp\\spore2all.gd1",   "tessabmp\\spore2aco.gd1",   19, 12,  70,  75, 340, 220,  7700, 300,  64,  56, 48, 0.0,    0},
    {15, "hebi",     W, 22, "tessabmp\\hebiall.gd1",     "tessabmp\\hebiaco.gd1",      4,  8,  40,  30,  50, 150,    70, 300,  64,  56, 48, 1.0,  350},
    {16, "hebi2",    W, 23, "tessabmp\\hebi2all.gd1",    "tessabmp\\hebi2aco.gd1",     4,  7,  60,  50,  90, 130,   770, 300,  64,  56, 48, 0.0,    0},
    {17, "hebi3",    W, 24, "tessabmp\\hebi3all.gd1",    "tessabmp\\hebi3aco.gd1",     4,  6, 124, 130, 190, 100, 30000, 300,  64,  56, 48, 0.0,    0},
    {18, "mandora2", R, 25, "tessabmp\\mandora2all.gd1", "tessabmp\\mandora2aco.gd1", -10, 12, 70,  82, 470, 220, 15000,   0, 256,  56, 48, 0.0,    0},
    {19, "ougon",    G, 26, "tessabmp\\ougonall.gd1",    "tessabmp\\ougonaco.gd1",    54, 12, 110, 120, 700, 230, 99000, 300,  64,  56, 48, 0.0,    0},
    {20, "bigpolin", G, 27, "tessabmp\\polinall.gd1",    "tessabmp\\bigpolinaco.gd1", 50, 12,  30,  60, 220, 250,  1200, 300,  64,  56, 48, 0.0,    0},
    {21, "bigflog",  G, 28, "tessabmp\\flogall.gd1",     "tessabmp\\bigflogaco.gd1",  70, 12,  60, 100, 380, 240, 19000, 300,  64,  56, 48, 0.0,    0},
    {22, "doro",     W, 29, "tessabmp\\doroall.gd1",     "tessabmp\\doroaco.gd1",     12, 12,   7,   3,  50, 280,    15, 300,  64,  56, 48, 0.8,  160},
    {23, "wil",      W, 50, "tessabmp\\wilall.gd1",      "tessabmp\\wilaco.gd1",      19, 12,  15,  23, 160, 280,   430, 300,  64,  56, 48, 0.8, 1700},
    {24, "luna",     W, 51, "tessabmp\\lunaall.gd1",     "tessabmp\\lunaaco.gd1",      9,  9,  30,  20,  60, 180,    50, 300,  64,  56, 48, 1.2,  300},
    {25, "eldwil",   W, 52, "tessabmp\\eldwilall.gd1",   "tessabmp\\eldwilaco.gd1",   19,  9, 105, 115, 500, 240, 58000, 300,  64,  56, 48, 0.0,    0},
    {26, "lunad",    W, 53, "tessabmp\\lunadall.gd1",    "tessabmp\\lunadaco.gd1",     9,  8,  85,  90, 170, 130,  8800, 300,  64,  56, 48, 0.0,    0},
    {27, "lunabig",  G, 54, "tessabmp\\lunabigall.gd1",  "tessabmp\\lunabigaco.gd1",  41, 12,  43,  60, 240, 240,  1800, 300,  64,  56, 48, 0.0,    0},
};

constexpr int kMovementPassOrder[kMonsterKindCount] = {
    Kind::doro, Kind::lunabig, Kind::lunad, Kind::eldwil, Kind::luna, Kind::wil, Kind::spore,
    Kind::spore2, Kind::hebi, Kind::hebi2, Kind::hebi3, Kind::mandora2, Kind::ougon,
    Kind::bigpolin, Kind::bigflog, Kind::polin, Kind::fabl, Kind::flog, Kind::goki,
    Kind::gokibig, Kind::marlin, Kind::popolin, Kind::taraflog, Kind::hidora, Kind::penomena,
    Kind::mandora, Kind::alg, Kind::enc,
};

// The six giant kinds, then the four rooted, then the eighteen walkers.
constexpr int kUpdatePassOrder[kMonsterKindCount] = {
    Kind::alg, Kind::enc, Kind::ougon, Kind::bigpolin, Kind::bigflog, Kind::lunabig,
    Kind::hidora, Kind::penomena, Kind::mandora, Kind::mandora2,
    Kind::doro, Kind::polin, Kind::fabl, Kind::flog, Kind::luna, Kind::hebi, Kind::spore,
    Kind::popolin, Kind::wil, Kind::goki, Kind::hebi2, Kind::marlin, Kind::taraflog,
    Kind::spore2, Kind::lunad, Kind::gokibig, Kind::hebi3, Kind::eldwil,
};

// Visited for each slot 0-19 in turn (slot-major).
constexpr int kPopupPassOrder[kMonsterKindCount] = {
    Kind::wil, Kind::luna, Kind::eldwil, Kind::lunad, Kind::lunabig, Kind::doro, Kind::spore,
    Kind::spore2, Kind::hebi, Kind::hebi2, Kind::hebi3, Kind::mandora2, Kind::ougon,
    Kind::bigpolin, Kind::bigflog, Kind::polin, Kind::alg, Kind::enc, Kind::fabl, Kind::flog,
    Kind::goki, Kind::gokibig, Kind::hidora, Kind::mandora, Kind::marlin, Kind::penomena,
    Kind::popolin, Kind::taraflog,
};
// clang-format on

namespace {

constexpr bool RowsNumberedInOrder() {
    for (int k = 0; k < kMonsterKindCount; ++k)
        if (kRoster[k].number != k) return false;
    return true;
}

constexpr bool CollisionCodesDistinct() {
    for (int a = 0; a < kMonsterKindCount; ++a) {
        if (kRoster[a].collisionCode == 0) return false;  // 0 is the heroine's
        for (int b = a + 1; b < kMonsterKindCount; ++b)
            if (kRoster[a].collisionCode == kRoster[b].collisionCode) return false;
    }
    return true;
}

constexpr bool VisitsEveryKindOnce(const int (&order)[kMonsterKindCount]) {
    bool seen[kMonsterKindCount] = {};
    for (int k : order) {
        if (k < 0 || k >= kMonsterKindCount || seen[k]) return false;
        seen[k] = true;
    }
    return true;
}

constexpr bool UpdateOrderGroupsClasses() {
    for (int i = 0; i < kMonsterKindCount; ++i) {
        MonsterClass want = i < 6 ? MonsterClass::Giant
                            : i < 10 ? MonsterClass::Rooted
                                     : MonsterClass::Walker;
        if (kRoster[kUpdatePassOrder[i]].monsterClass != want) return false;
    }
    return true;
}

static_assert(RowsNumberedInOrder());
static_assert(CollisionCodesDistinct());
static_assert(VisitsEveryKindOnce(kMovementPassOrder));
static_assert(VisitsEveryKindOnce(kUpdatePassOrder));
static_assert(VisitsEveryKindOnce(kPopupPassOrder));
static_assert(UpdateOrderGroupsClasses());

}  // namespace

bool KindSpawns(int kind) {
    return kind >= 0 && kind < kMonsterKindCount && kRoster[kind].spawnHp > 0;
}

int KindOfCollisionCode(std::uint8_t code) {
    if (code == 0) return -1;
    for (int k = 0; k < kMonsterKindCount; ++k)
        if (kRoster[k].collisionCode == code) return k;
    return -1;
}

void SpawnMonster(int kind, int slot, float x, float y) {
    if (!KindSpawns(kind) || slot < 0 || slot >= kSlotsPerKind) return;
    MonsterSlot& m = game.monsterSlots[kind][slot];
    m.x = x;
    m.y = y;
    int r = Rand();
    m.speed = static_cast<float>(kRoster[kind].spawnSpeed * (r % 21 + 90) / 100);
    m.hp = kRoster[kind].spawnHp;
    m.attackState = AttackState::Roaming;
    m.state = MonsterState::Alive;
}

void ClearMonsters() {
    for (auto& kindSlots : game.monsterSlots) {
        for (MonsterSlot& m : kindSlots) {
            m.state = MonsterState::Empty;
            m.holyHitCounter = 0;
        }
    }
}
