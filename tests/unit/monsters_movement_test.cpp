// The movement pass: engaging and releasing, turn chances, gravity, walls, and the depth at
// which a monster that fell out of the map stops sinking.
#include <gtest/gtest.h>

#include <cmath>

#include "monster_fixture.h"
#include "monsters/monster_movement.h"

namespace {

void OpenGrid() {
    for (auto& cell : game.collisionGrid) cell = 0;
}

// A monster standing on a floor (row 10 solid) so that it neither falls nor lands.
MonsterSlot& Standing(int kind, int slot, float sx) {
    for (int c = 0; c < kGridColumns; ++c) game.collisionGrid[10 * kGridColumns + c] = 1;
    const MonsterKind& k = kRoster[kind];
    MonsterSlot& s = PlaceMonster(kind, slot, sx, 320.0f - 1.0f - k.boxHeight / 2.0f);
    s.airborne = 0;
    return s;
}

struct EngageCase {
    const char* name;
    int kind;
    std::uint8_t before;
    float distance;  // monster screen x - heroX
    float dy;        // monster y - heroY (ignored by the pass)
    std::uint8_t want;
};

TEST(MonsterMovement, EngageAndReleaseBoundaries) {
    using A = AttackState;
    const EngageCase cases[] = {
        {"exactly at range: not engaged", Kind::polin, A::Roaming, 64, 0, A::Roaming},
        {"just inside range", Kind::polin, A::Roaming, 63.5f, 0, A::Engaged},
        {"just inside on the left", Kind::polin, A::Roaming, -63.5f, 0, A::Engaged},
        {"exactly at range on the left", Kind::polin, A::Roaming, -64, 0, A::Roaming},
        {"far above her still engages", Kind::polin, A::Roaming, 10, -200, A::Engaged},
        {"engaged within the margin", Kind::polin, A::Engaged, 79.5f, 0, A::Engaged},
        {"released at range + 16", Kind::polin, A::Engaged, 80, 0, A::Roaming},
        {"released on the left", Kind::polin, A::Engaged, -80, 0, A::Roaming},
        {"striking is never released", Kind::polin, A::Striking, 900, 0, A::Striking},
        {"giant range", Kind::alg, A::Roaming, 127.5f, 0, A::Engaged},
        {"giant release", Kind::alg, A::Engaged, 144, 0, A::Roaming},
        {"rooted range", Kind::hidora, A::Roaming, 255.5f, 0, A::Engaged},
        {"rooted margin", Kind::hidora, A::Engaged, 271.5f, 0, A::Engaged},
        {"rooted release", Kind::hidora, A::Engaged, 272, 0, A::Roaming},
    };
    for (const EngageCase& c : cases) {
        SCOPED_TRACE(c.name);
        ResetToNewGame();
        game.cameraX = 800;
        game.frameCount = 1;
        OpenGrid();
        MonsterSlot& s = PlaceMonster(c.kind, 0, game.heroX + c.distance, game.heroY + c.dy);
        s.attackState = c.before;
        MoveMonsters();
        EXPECT_EQ(s.attackState, c.want);
    }
}

struct TurnCase {
    const char* name;
    int kind;
    int slot;
    std::uint32_t frame;
    bool wantDraw;
};

TEST(MonsterMovement, TurnDrawOnlyOnTurnFrames) {
    const TurnCase cases[] = {
        {"polin on its period", Kind::polin, 0, 300, true},
        {"polin one frame later", Kind::polin, 0, 301, false},
        {"slot phase 33", Kind::polin, 1, 267, true},
        {"slot phase, unphased frame", Kind::polin, 1, 300, false},
        {"fabl period 500", Kind::fabl, 0, 1000, true},
        {"gokibig slots 10 apart share a phase", Kind::gokibig, 10, 0, true},
        {"giant turns too", Kind::alg, 0, 400, true},
        {"rooted never turns", Kind::hidora, 0, 0, false},
    };
    for (const TurnCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (std::uint32_t startDraws : {0u, 1u}) {
            // From state 1 the next draw is 41 (no turn); one draw later it is 18467 (turn).
            ResetToNewGame();
            OpenGrid();
            game.randState = StateAfterDraws(startDraws);
            game.frameCount = c.frame;
            MonsterSlot& s = Standing(c.kind, c.slot, 900);
            s.speed = 0.5f;
            MoveMonsters();
            EXPECT_EQ(game.randState, StateAfterDraws(startDraws + (c.wantDraw ? 1 : 0)));
            bool turned = c.wantDraw && startDraws == 1;
            EXPECT_EQ(s.speed, turned ? -0.5f : 0.5f);
            EXPECT_EQ(s.facesLeft, turned ? 1 : 0);
        }
    }
}

TEST(MonsterMovement, WalksStandsAndFaces) {
    struct Case {
        const char* name;
        int kind;
        std::uint8_t attack;
        float speed;
        float wantDx;
        std::uint8_t wantFacesLeft;
    } cases[] = {
        {"roaming walker walks", Kind::polin, AttackState::Roaming, 0.75f, 0.75f, 0},
        {"roaming walker walks left", Kind::polin, AttackState::Roaming, -0.75f, -0.75f, 1},
        {"engaged walker stands", Kind::polin, AttackState::Engaged, 0.75f, 0, 0},
        {"striking giant stands", Kind::alg, AttackState::Striking, -1, 0, 1},
        {"rooted never walks", Kind::hidora, AttackState::Roaming, 0.75f, 0, 0},
        {"rooted faces by its speed sign", Kind::mandora, AttackState::Roaming, -0.75f, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetToNewGame();
        game.frameCount = 1;
        OpenGrid();
        // Engaged ones close to the heroine (else they are released first), the rest far off.
        MonsterSlot& s = Standing(c.kind, 0, c.attack == AttackState::Engaged ? 360 : 2000);
        s.attackState = c.attack;
        s.speed = c.speed;
        float x0 = s.x, y0 = s.y;
        MoveMonsters();
        EXPECT_FLOAT_EQ(s.x - x0, c.wantDx);
        EXPECT_EQ(s.y, y0);
        EXPECT_EQ(s.airborne, 0);
        EXPECT_EQ(s.facesLeft, c.wantFacesLeft);
    }
}

TEST(MonsterMovement, GravityOnlyWhenAirborne) {
    ResetToNewGame();
    OpenGrid();
    MonsterSlot& s = PlaceMonster(Kind::polin, 0, 900, 100);
    s.airborne = 1;
    s.speed = 0;
    MoveMonsters();
    EXPECT_FLOAT_EQ(s.vy, 0.036f);
    EXPECT_FLOAT_EQ(s.y, 100.036f);
    EXPECT_EQ(s.airborne, 1);

    // A slot that held a falling monster before keeps its old fall state on its first step.
    MonsterSlot& t = PlaceMonster(Kind::polin, 1, 900, 100);
    t.airborne = 0;  // not yet known to be airborne: no gravity this frame
    t.speed = 0;
    MoveMonsters();
    EXPECT_EQ(t.vy, 0.0f);
    EXPECT_EQ(t.airborne, 1);
}

TEST(MonsterMovement, EmptyAndDyingSlotsAreSkipped) {
    ResetToNewGame();
    OpenGrid();
    for (std::uint8_t state : {MonsterState::Empty, MonsterState::Dying}) {
        MonsterSlot& s = PlaceMonster(Kind::polin, 0, 900, 100);
        s.state = state;
        s.airborne = 1;
        s.vy = 2;
        MoveMonsters();
        EXPECT_EQ(s.vy, 2.0f);
        EXPECT_EQ(s.y, 100.0f);
    }
}

TEST(MonsterMovement, WallReversesTheMonster) {
    ResetToNewGame();
    OpenGrid();
    MonsterSlot& s = Standing(Kind::polin, 0, 0);
    game.cameraX = 0;
    s.x = 28.0f * 32 - 28 - 1.5f;  // right edge 1.5 px from the wall column 28
    for (int r = 0; r < 10; ++r) game.collisionGrid[r * kGridColumns + 28] = 1;
    s.speed = 1.0f;
    MoveMonsters();
    EXPECT_LT(s.speed, 0.0f);
    EXPECT_EQ(s.facesLeft, 1);
    float x = s.x;
    game.frameCount += 1;
    MoveMonsters();
    EXPECT_LT(s.x, x);  // walks back from the next frame
}

// A monster that fell out of the map sinks to a fixed depth and stays there, Alive, however
// long play goes on: its speed and position stay small enough for every conversion.
TEST(MonsterMovement, FallBelowTheGridStopsAtAFixedDepth) {
    ResetToNewGame();
    OpenGrid();
    MonsterSlot& s = PlaceMonster(Kind::luna, 0, 900, 470);
    s.airborne = 1;
    s.speed = 1.2f;
    float deepest = 0;
    for (int f = 0; f < 20000; ++f) {
        game.frameCount += 1;
        MoveMonsters();
        deepest = std::max(deepest, s.y);
    }
    EXPECT_EQ(s.state, MonsterState::Alive);
    EXPECT_LE(deepest, kMonsterFallFloor);
    EXPECT_GE(s.y, kMonsterFallFloor - 1);
    EXPECT_LE(s.vy, 0.036f);
    EXPECT_TRUE(std::isfinite(s.x));

    // Anything already deeper (a broken value) is brought back to the same depth.
    s.y = 1e30f;
    s.vy = 1e30f;
    MoveMonsters();
    EXPECT_EQ(s.y, kMonsterFallFloor);
    EXPECT_EQ(s.vy, 0.0f);
}

}  // namespace
