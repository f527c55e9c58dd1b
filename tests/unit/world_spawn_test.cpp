#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/random.h"
#include "game_state.h"
#include "monsters/roster.h"

namespace {

// The first draws from state 1: 41, 18467, 6334 (mod 21: 20, 8, 13).
TEST(Spawn, OneDrawPerCallSetsTheSpeedFactor) {
    game = GameState{};
    SpawnMonster(Kind::polin, 0, 2240, 108);  // 0.7 x 1.10
    SpawnMonster(Kind::fabl, 5, 100, 50);     // 0.4 x 0.98
    SpawnMonster(Kind::luna, 19, 300, 60);    // 1.2 x 1.03
    EXPECT_FLOAT_EQ(game.monsterSlots[Kind::polin][0].speed, static_cast<float>(0.7 * 110 / 100));
    EXPECT_FLOAT_EQ(game.monsterSlots[Kind::fabl][5].speed, static_cast<float>(0.4 * 98 / 100));
    EXPECT_FLOAT_EQ(game.monsterSlots[Kind::luna][19].speed, static_cast<float>(1.2 * 103 / 100));
    // Three draws used: the fourth is the generator's fourth number.
    EXPECT_EQ(Rand(), 26500);
}

// Every placeable kind gets its own hit points, a positive speed within 0.90-1.10 of its
// spawn speed, and starts roaming.
TEST(Spawn, EachPlaceableKindStartsAliveAndRoaming) {
    const int placeable[] = {Kind::fabl, Kind::flog, Kind::polin, Kind::spore,
                             Kind::hebi, Kind::doro, Kind::wil,   Kind::luna};
    const int hp[] = {200, 410, 120, 800, 350, 160, 1700, 300};
    const double speed[] = {0.4, 0.7, 0.7, 1.0, 1.0, 0.8, 0.8, 1.2};
    for (int i = 0; i < 8; ++i) {
        game = GameState{};
        int kind = placeable[i];
        SpawnMonster(kind, 7, 1000, 108);
        const MonsterSlot& m = game.monsterSlots[kind][7];
        EXPECT_EQ(m.state, MonsterState::Alive) << kRoster[kind].name;
        EXPECT_EQ(m.attackState, AttackState::Roaming) << kRoster[kind].name;
        EXPECT_EQ(m.hp, hp[i]) << kRoster[kind].name;
        EXPECT_FLOAT_EQ(m.speed, static_cast<float>(speed[i] * 110 / 100)) << kRoster[kind].name;
        EXPECT_FLOAT_EQ(m.x, 1000);
        EXPECT_FLOAT_EQ(m.y, 108);
    }
}

// A slot used before keeps everything SpawnMonster does not set: vertical speed, airborne,
// strike timer, damage numbers, facing, dying timer, holy counter.
TEST(Spawn, LeavesTheOtherFieldsOfAUsedSlot) {
    game = GameState{};
    MonsterSlot& m = game.monsterSlots[Kind::doro][4];
    m.vy = 2.5f;
    m.airborne = 1;
    m.state = MonsterState::Dying;
    m.hp = -30;
    m.attackState = AttackState::Striking;
    m.strikeTimer = 77;
    for (int e = 0; e < kPopsPerSlot; ++e) {
        m.popValue[e] = 10 + e;
        m.popTimer[e] = 20 + e;
    }
    m.popIndex = 3;
    m.facesLeft = 1;
    m.dyingTimer = 150;
    m.holyHitCounter = 9;
    MonsterSlot before = m;

    SpawnMonster(Kind::doro, 4, 3200, 108);

    EXPECT_EQ(m.state, MonsterState::Alive);
    EXPECT_EQ(m.attackState, AttackState::Roaming);
    EXPECT_EQ(m.hp, 160);
    EXPECT_FLOAT_EQ(m.x, 3200);
    EXPECT_FLOAT_EQ(m.y, 108);
    EXPECT_FLOAT_EQ(m.vy, before.vy);
    EXPECT_EQ(m.airborne, before.airborne);
    EXPECT_EQ(m.strikeTimer, before.strikeTimer);
    EXPECT_EQ(std::memcmp(m.popValue, before.popValue, sizeof m.popValue), 0);
    EXPECT_EQ(std::memcmp(m.popTimer, before.popTimer, sizeof m.popTimer), 0);
    EXPECT_EQ(m.popIndex, before.popIndex);
    EXPECT_EQ(m.facesLeft, before.facesLeft);
    EXPECT_EQ(m.dyingTimer, before.dyingTimer);
    EXPECT_EQ(m.holyHitCounter, before.holyHitCounter);
}

// Kinds no map places have no spawn constants, and numbers out of range name no slot: such
// calls change nothing and draw nothing.
TEST(Spawn, RefusesKindsWithoutSpawnConstantsAndBadNumbers) {
    game = GameState{};
    const int calls[][2] = {{Kind::alg, 0}, {Kind::lunabig, 3}, {Kind::polin, -1},
                            {Kind::polin, 20}, {-1, 0}, {28, 0}};
    for (const auto& c : calls) SpawnMonster(c[0], c[1], 100, 100);
    for (const auto& kindSlots : game.monsterSlots)
        for (const MonsterSlot& m : kindSlots) EXPECT_EQ(m.state, MonsterState::Empty);
    EXPECT_EQ(game.randState, 1u);
}

TEST(Spawn, ClearMonstersEmptiesEverySlotAndKeepsTheRest) {
    game = GameState{};
    for (int k = 0; k < kMonsterKindCount; ++k) {
        for (int s = 0; s < kSlotsPerKind; ++s) {
            MonsterSlot& m = game.monsterSlots[k][s];
            m.state = static_cast<std::uint8_t>(1 + (k + s) % 2);
            m.holyHitCounter = 5;
            m.hp = 40;
            m.popTimer[2] = 12;  // a number in flight
            m.x = 99;
        }
    }
    ClearMonsters();
    for (const auto& kindSlots : game.monsterSlots) {
        for (const MonsterSlot& m : kindSlots) {
            EXPECT_EQ(m.state, MonsterState::Empty);
            EXPECT_EQ(m.holyHitCounter, 0);
            EXPECT_EQ(m.hp, 40);
            EXPECT_EQ(m.popTimer[2], 12);
            EXPECT_FLOAT_EQ(m.x, 99);
        }
    }
    EXPECT_EQ(game.randState, 1u);
}

// Every sheet is named after its kind, except the two big kinds that reuse a small kind's
// sheet; every defeat picture is the name plus "aco".
TEST(Roster, FileNamesFollowTheKindNames) {
    for (const MonsterKind& k : kRoster) {
        std::string sheetOwner = k.name;
        if (k.number == Kind::bigpolin) sheetOwner = "polin";
        if (k.number == Kind::bigflog) sheetOwner = "flog";
        EXPECT_EQ(std::string(k.spriteSheet), "tessabmp\\" + sheetOwner + "all.gd1");
        EXPECT_EQ(std::string(k.defeatPicture), "tessabmp\\" + std::string(k.name) + "aco.gd1");
    }
}

TEST(Roster, CollisionCodesNameTheirKinds) {
    EXPECT_EQ(KindOfCollisionCode(0), -1);  // the heroine
    EXPECT_EQ(KindOfCollisionCode(7), Kind::polin);
    EXPECT_EQ(KindOfCollisionCode(16), Kind::alg);
    EXPECT_EQ(KindOfCollisionCode(29), Kind::doro);
    EXPECT_EQ(KindOfCollisionCode(50), Kind::wil);
    EXPECT_EQ(KindOfCollisionCode(54), Kind::lunabig);
    EXPECT_EQ(KindOfCollisionCode(30), -1);
    EXPECT_EQ(KindOfCollisionCode(6), -1);
    for (const MonsterKind& k : kRoster) EXPECT_EQ(KindOfCollisionCode(k.collisionCode), k.number);
}

}  // namespace
