// The monster update pass: the heroine's strike and the holy light on monsters, the monsters'
// own strikes, deaths, and the defeat check.
#include <gtest/gtest.h>

#include <vector>

#include "monster_fixture.h"
#include "monsters/monster_combat.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "shell/game_flow.h"

namespace {

void Update(int kind, int slot) {
    const MonsterKind& row = kRoster[kind];
    UpdateMonsterSlot(game.monsterSlots[kind][slot], row, slot, RulesOf(row.monsterClass));
}

struct ReachCase {
    const char* name;
    int kind;
    std::uint8_t facing;
    float sx;  // monster screen x
    float dy;  // monster y - heroY
    bool wantHit;
};

TEST(MonsterUpdate, HeroineStrikeReach) {
    const ReachCase cases[] = {
        // Walker, half-width 28, facing right: 320 + 32 < sx + 28 and sx - 28 < 320 + 96.
        {"walker right, near edge", Kind::polin, 0, 324.0f, 0, false},
        {"walker right, just inside", Kind::polin, 0, 324.5f, 0, true},
        {"walker right, far inside", Kind::polin, 0, 443.5f, 0, true},
        {"walker right, far edge", Kind::polin, 0, 444.0f, 0, false},
        {"walker right, behind her", Kind::polin, 0, 300.0f, 0, false},
        // Facing left: sx - 28 < 320 - 32 and 320 - 96 < sx + 28.
        {"walker left, near edge", Kind::polin, 1, 316.0f, 0, false},
        {"walker left, just inside", Kind::polin, 1, 315.5f, 0, true},
        {"walker left, far inside", Kind::polin, 1, 196.5f, 0, true},
        {"walker left, far edge", Kind::polin, 1, 196.0f, 0, false},
        // Vertical window (-64, 64) for walkers and rooted kinds.
        {"walker below the window", Kind::polin, 0, 400.0f, 64.0f, false},
        {"walker inside the window", Kind::polin, 0, 400.0f, 63.5f, true},
        {"walker above the window", Kind::polin, 0, 400.0f, -64.0f, false},
        {"rooted inside", Kind::hidora, 0, 400.0f, -63.5f, true},
        // Giant: half-width 56, window (-128, 128).
        {"giant right, near edge", Kind::alg, 0, 296.0f, 0, false},
        {"giant right, just inside", Kind::alg, 0, 296.5f, 0, true},
        {"giant right, far edge", Kind::alg, 0, 472.0f, 0, false},
        {"giant low", Kind::alg, 0, 400.0f, 127.5f, true},
        {"giant too low", Kind::alg, 0, 400.0f, 128.0f, false},
    };
    for (const ReachCase& c : cases) {
        SCOPED_TRACE(c.name);
        ResetToNewGame();
        game.cameraX = 1000;
        game.heroFacing = c.facing;
        game.strikeFrame = 1;
        game.strikeFramePrev = 0;
        game.frameCount = 1;
        MonsterSlot& s = PlaceMonster(c.kind, 0, c.sx, game.heroY + c.dy);
        Update(c.kind, 0);
        EXPECT_EQ(s.popTimer[0], c.wantHit ? 1 : 0);
        EXPECT_EQ(game.randState == 1u, !c.wantHit);  // rolls only for a hit
    }
}

TEST(MonsterUpdate, NoStrikeOutsideTheStrikeFrame) {
    ResetToNewGame();
    game.strikeFrame = game.strikeFramePrev = 1;
    MonsterSlot& s = PlaceMonster(Kind::polin, 0, 400, game.heroY);
    Update(Kind::polin, 0);
    EXPECT_EQ(s.popTimer[0], 0);
}

// The rate test looks at the entry the next hit will use (used five hits ago), not at the
// latest one.
TEST(MonsterUpdate, RateTestLooksFiveHitsBack) {
    struct Case {
        std::int32_t nextEntryAge;
        bool wantHit;
    } cases[] = {{0, true}, {20, false}, {21, true}, {150, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nextEntryAge);
        ResetToNewGame();
        game.strikeFrame = 1;
        MonsterSlot& s = PlaceMonster(Kind::polin, 0, 400, game.heroY);
        s.popIndex = 2;
        s.popTimer[1] = 3;  // the most recent number, still young
        s.popTimer[2] = c.nextEntryAge;
        Update(Kind::polin, 0);
        EXPECT_EQ(s.popIndex, c.wantHit ? 3 : 2);
        EXPECT_EQ(s.popTimer[2], c.wantHit ? c.nextEntryAge + 1 : c.nextEntryAge);
    }
}

TEST(MonsterUpdate, StrikeFrameHitsEveryKindInReach) {
    ResetToNewGame();
    game.strikeFrame = 1;
    MonsterSlot& a = PlaceMonster(Kind::polin, 4, 400, game.heroY);
    MonsterSlot& b = PlaceMonster(Kind::luna, 0, 410, game.heroY);
    MonsterSlot& c = PlaceMonster(Kind::alg, 19, 380, game.heroY);
    EXPECT_FALSE(UpdateMonsters());
    EXPECT_EQ(a.popTimer[0], 1);
    EXPECT_EQ(b.popTimer[0], 1);
    EXPECT_EQ(c.popTimer[0], 1);
}

// Frames (counted from 0) on which one holy cast hits a monster that stays in reach.
TEST(MonsterUpdate, HolyHitPacingPerClass) {
    struct Case {
        const char* name;
        int kind;
        int firstInReach;  // frame the monster enters reach
        int outOfReach;    // a single frame it is out of reach (-1: never)
        std::vector<int> wantHits;
    } cases[] = {
        {"walker", Kind::polin, 0, -1, {0, 39}},
        {"walker entering late", Kind::polin, 10, -1, {10, 49}},
        {"walker away on its second beat", Kind::polin, 0, 39, {0}},
        {"giant", Kind::alg, 0, -1, {0, 29, 58, 87, 116}},
        {"rooted", Kind::hidora, 0, -1, {0, 29, 58}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetToNewGame();
        game.holyActive = 2;
        game.holyY = game.heroY;
        MonsterSlot& s = PlaceMonster(c.kind, 0, 600, game.heroY, 100000);
        std::vector<int> hits;
        for (int f = 0; f < 300; ++f) {
            bool inReach = f >= c.firstInReach && f != c.outOfReach;
            game.holyX = inReach ? 580.0f : 100.0f;
            int before = s.popIndex;
            Update(c.kind, 0);
            if (s.popIndex != before) hits.push_back(f);
        }
        EXPECT_EQ(hits, c.wantHits);
    }
}

// A monster killed by the holy light is not struck in the same frame and starts dying at once.
TEST(MonsterUpdate, HolyKillIsNotStruckAgain) {
    ResetToNewGame();
    game.holyActive = 2;
    game.holyX = 380;
    game.holyY = game.heroY;
    game.strikeFrame = 1;
    game.heroExp = 0;
    MonsterSlot& s = PlaceMonster(Kind::polin, 0, 400, game.heroY, 1);
    Update(Kind::polin, 0);
    EXPECT_EQ(s.state, MonsterState::Dying);
    EXPECT_EQ(s.popIndex, 1);
    EXPECT_EQ(s.dyingTimer, 1);
    EXPECT_EQ(game.heroExp, 10);
}

TEST(MonsterUpdate, ExperienceOncePerDeathAndSlotFreedOn201stFrame) {
    ResetToNewGame();
    game.strikeFrame = 1;  // a strike frame on every call: dying monsters are not hit
    game.heroExp = 7;
    MonsterSlot& s = PlaceMonster(Kind::wil, 3, 400, game.heroY, 1);
    Update(Kind::wil, 3);  // frame 1 of dying: the kill
    EXPECT_EQ(game.heroExp, 7 + 430);
    for (int frame = 2; frame <= 200; ++frame) {
        game.frameCount = frame;
        Update(Kind::wil, 3);
        ASSERT_EQ(s.state, MonsterState::Dying) << frame;
    }
    EXPECT_EQ(s.dyingTimer, 200);
    Update(Kind::wil, 3);  // the 201st
    EXPECT_EQ(s.state, MonsterState::Empty);
    EXPECT_EQ(s.dyingTimer, 0);
    EXPECT_EQ(game.heroExp, 7 + 430);
    EXPECT_EQ(s.popIndex, 1);
}

struct LandingCase {
    const char* name;
    int kind;
    float dy;  // monster y - heroY
    int landing;
    bool wantHit;
};

// The monster's own hit lands when strikeTimer reaches the class's landing value, if the
// heroine's y is inside its window; her x does not matter.
TEST(MonsterUpdate, MonsterStrikeLandsInWindow) {
    const LandingCase cases[] = {
        {"walker, 3 x 12 frames", Kind::polin, 0, 36, true},
        {"walker, 3 x 7 frames", Kind::goki, 0, 21, true},
        {"walker window top", Kind::polin, -64, 36, false},
        {"walker window inside", Kind::polin, -63.5f, 36, true},
        {"giant window", Kind::alg, 95.5f, 36, true},
        {"giant window edge", Kind::alg, 96, 36, false},
        {"rooted 16 below her", Kind::hidora, -16, 36, false},
        {"rooted just above that", Kind::hidora, -15.5f, 36, true},
        {"rooted high above her", Kind::hidora, 127.5f, 36, true},
        {"rooted out of reach above", Kind::hidora, 128, 36, false},
    };
    for (const LandingCase& c : cases) {
        SCOPED_TRACE(c.name);
        ResetToNewGame();
        game.frameCount = 1;  // no period test holds for slot 0
        MonsterSlot& s = PlaceMonster(c.kind, 0, 2000, game.heroY + c.dy);
        s.attackState = AttackState::Striking;
        s.strikeTimer = c.landing - 2;
        Update(c.kind, 0);
        EXPECT_EQ(game.heroPopTimer[0], 0);  // one frame early: nothing
        Update(c.kind, 0);
        EXPECT_EQ(s.strikeTimer, c.landing);
        EXPECT_EQ(game.heroPopTimer[0], c.wantHit ? 1 : 0);
        EXPECT_EQ(game.heroHp < 617, c.wantHit);
    }
}

TEST(MonsterUpdate, StrikeStartsOnPeriodAndEndsAfterSevenTiles) {
    ResetToNewGame();
    // goki: period 150, 7 frames per tile; slot 2's phase is 66, so 66 + 84 = 150.
    game.frameCount = 84;
    MonsterSlot& s = PlaceMonster(Kind::goki, 2, 300, game.heroY);
    s.attackState = AttackState::Engaged;
    Update(Kind::goki, 2);
    EXPECT_EQ(s.attackState, AttackState::Striking);
    EXPECT_EQ(s.strikeTimer, 1);
    EXPECT_EQ(s.facesLeft, 0);  // left of the heroine: it turns to face right
    int landedAt = 0;
    for (int t = 2; t <= 49; ++t) {
        game.frameCount += 1;
        Update(Kind::goki, 2);
        if (landedAt == 0 && game.heroPopTimer[0] != 0) landedAt = t;
    }
    EXPECT_EQ(landedAt, 21);
    EXPECT_EQ(s.attackState, AttackState::Engaged);
    EXPECT_EQ(s.strikeTimer, 0);
}

// With a menu open the frame counter stands still: a monster whose period test holds
// restarts its strike every frame and never lands it.
TEST(MonsterUpdate, FrozenCounterRestartsTheStrike) {
    ResetToNewGame();
    game.menuState = 1;
    game.frameCount = 300;  // polin slot 0: 300 mod 300 = 0
    MonsterSlot& s = PlaceMonster(Kind::polin, 0, 330, game.heroY);
    s.attackState = AttackState::Engaged;
    for (int i = 0; i < 100; ++i) {
        Update(Kind::polin, 0);
        ASSERT_EQ(s.strikeTimer, 1);
    }
    EXPECT_EQ(game.heroHp, 617);
    EXPECT_EQ(game.randState, 1u);
}

TEST(MonsterUpdate, EngagedMonsterFacesTheHeroine) {
    struct Case {
        float sx;
        std::uint8_t wantFacesLeft;
    } cases[] = {{300, 0}, {320, 0}, {320.5f, 1}, {500, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sx);
        ResetToNewGame();
        game.frameCount = 1;
        MonsterSlot& s = PlaceMonster(Kind::polin, 0, c.sx, game.heroY);
        s.attackState = AttackState::Engaged;
        s.facesLeft = 7;
        Update(Kind::polin, 0);
        EXPECT_EQ(s.facesLeft, c.wantFacesLeft);
    }
}

// The defeat is charged to the kind after whose slots the heroine's hit points are 0.
class MonsterDefeat : public ::testing::Test {
protected:
    void SetUp() override { SysRequestQuit(); }  // the defeat scene ends at once
    void TearDown() override { SysEnd(); }
};

TEST_F(MonsterDefeat, ChargedToTheKindThatDealtTheBlow) {
    ResetToNewGame();
    game.heroHp = 1;
    game.frameCount = 1;
    // polin comes before hebi in the update pass but only hebi lands a strike.
    MonsterSlot& polin = PlaceMonster(Kind::polin, 0, 330, game.heroY);
    polin.attackState = AttackState::Engaged;
    MonsterSlot& hebi = PlaceMonster(Kind::hebi, 5, 330, game.heroY);
    hebi.attackState = AttackState::Striking;
    hebi.strikeTimer = 23;  // hebi lands at 3 x 8 = 24
    MonsterSlot& eldwil = PlaceMonster(Kind::eldwil, 0, 330, game.heroY);
    eldwil.attackState = AttackState::Striking;
    eldwil.strikeTimer = 5;
    EXPECT_TRUE(UpdateMonsters());
    EXPECT_EQ(game.defeatPicture, Kind::hebi);
    EXPECT_EQ(game.heroHp, 0);         // the scene and its penalty are the play frame's
    EXPECT_EQ(eldwil.strikeTimer, 5);  // later kinds were not updated
}

// The play frame acts on the pass's result: the scene, its penalty and the map again, and
// nothing more of that frame.
TEST(MonsterDefeatInPlay, PlayFrameRunsTheSceneAndReloadsTheMap) {
    // The scene ends on its first pass; play itself runs on.
    SysSetFrameHook([] {
        if (game.screen == Screen::Defeat) SysRequestQuit();
    });
    ResetToNewGame();
    game.heroHp = 1;
    MonsterSlot& hebi = PlaceMonster(Kind::hebi, 5, 330, game.heroY);
    hebi.attackState = AttackState::Striking;
    hebi.strikeTimer = 23;
    RunOnePlayFrame();
    EXPECT_EQ(game.defeatPicture, Kind::hebi);
    EXPECT_EQ(game.heroHp, 308);  // the penalty
    EXPECT_EQ(game.screen, Screen::Play);
    EXPECT_EQ(game.monsterSlots[Kind::hebi][5].state, MonsterState::Empty);  // the map reloaded
    SysSetFrameHook(nullptr);
    SysEnd();
}

TEST_F(MonsterDefeat, ZeroAtTheStartChargesTheFirstKind) {
    ResetToNewGame();
    game.heroHp = 0;
    EXPECT_TRUE(UpdateMonsters());
    EXPECT_EQ(game.defeatPicture, Kind::alg);
}

TEST(MonsterUpdate, NoDefeatWhileHitPointsRemain) {
    ResetToNewGame();
    game.defeatPicture = -1;
    EXPECT_FALSE(UpdateMonsters());
    EXPECT_EQ(game.defeatPicture, -1);
}

}  // namespace
