#include <gtest/gtest.h>

#include "game_state.h"
#include "hero/hero_movement.h"
#include "monsters/roster.h"
#include "world/map_change.h"
#include "world/map_loader.h"
#include "world/warps.h"

namespace {

constexpr std::uint32_t kUp = 0x0008;

// Map 1's one warp at world x 6352, y 320, leading to map 2 at 1648, 264.
void OnMap1() {
    game = GameState{};
    game.heroX = 320;
    game.heroHp = game.heroHpMax = 617;
    game.heroMp = game.heroMpMax = 208;
    game.savedX = 1680;
    game.savedY = 192;
    LoadMap(1);
}

struct TriggerCase {
    const char* what;
    float worldX;  // the heroine's world x (cameraX + 320)
    float heroY;
    std::uint32_t pressed;
    std::uint8_t menuState;
    bool taken;
};

// The heroine's x must lie strictly between x - 56 and x + 56; her box (y +- 56) must
// overlap the band y + 16 .. y + 28; up must be newly pressed and no menu open.
const TriggerCase kTriggerCases[] = {
    {"centred", 6352, 320, kUp, 0, true},
    {"left limit", 6296, 320, kUp, 0, false},
    {"just inside left", 6296.5f, 320, kUp, 0, true},
    {"right limit", 6408, 320, kUp, 0, false},
    {"just inside right", 6407.5f, 320, kUp, 0, true},
    {"above the band", 6352, 280, kUp, 0, false},          // bottom 336 = y + 16
    {"touching the band from above", 6352, 280.5f, kUp, 0, true},
    {"below the band", 6352, 404, kUp, 0, false},          // top 348 = y + 28
    {"touching the band from below", 6352, 403.5f, kUp, 0, true},
    {"in the air over the gate", 6352, 300, kUp, 0, true},  // no ground needed
    {"no press", 6352, 320, 0, 0, false},
    {"other keys", 6352, 320, 0x0001 | 0x0020, 0, false},
    {"pause menu open", 6352, 320, kUp, 1, false},
    {"status window open", 6352, 320, kUp, 2, false},
};

TEST(Warps, TriggerRules) {
    for (const TriggerCase& c : kTriggerCases) {
        OnMap1();
        game.cameraX = c.worldX - 320;
        game.heroY = c.heroY;
        game.padPressed = c.pressed;
        game.menuState = c.menuState;
        UpdateWarps();
        EXPECT_EQ(game.mapId, c.taken ? 2 : 1) << c.what;
        if (c.taken) {
            EXPECT_EQ(game.savedX, 1648) << c.what;
            EXPECT_EQ(game.savedY, 264) << c.what;
            EXPECT_FLOAT_EQ(game.cameraX, 1648) << c.what;
            EXPECT_FLOAT_EQ(game.heroY, 264) << c.what;
            EXPECT_EQ(game.padPressed, 0u) << c.what;
        } else {
            EXPECT_EQ(game.savedX, 1680) << c.what;
            EXPECT_EQ(game.padPressed, c.pressed) << c.what;
        }
    }
}

// Arriving on map 2 stands her on the gate back to map 1; the press is used up, so holding
// up takes no second warp until it is pressed again.
TEST(Warps, ArrivalOnTheGateBackNeedsANewPress) {
    OnMap1();
    game.cameraX = 6352 - 320;
    game.heroY = 320;
    game.padPressed = kUp;
    UpdateWarps();
    ASSERT_EQ(game.mapId, 2);
    EXPECT_FLOAT_EQ(game.cameraX + game.heroX, 1968);  // map 2's warp 0 stands there
    // The next frame, up still held: no new press.
    game.padPressed = 0;
    game.heroY = 280;  // on the gate (y 288)
    UpdateWarps();
    EXPECT_EQ(game.mapId, 2);
    game.padPressed = kUp;
    UpdateWarps();
    EXPECT_EQ(game.mapId, 1);
    EXPECT_EQ(game.savedX, 6032);
    EXPECT_EQ(game.savedY, 296);
}

// Two gates under her: the lower slot is taken and the press is spent, so the later slots,
// which now belong to the new map, take nothing more.
TEST(Warps, LowerSlotOfOverlappingGatesIsTaken) {
    OnMap1();
    PlaceWarp(1, 6352, 320, 2000, 200, 4);
    PlaceWarp(5, 6352, 320, 3000, 300, 5);
    game.cameraX = 6032;
    game.heroY = 320;
    game.padPressed = kUp;
    UpdateWarps();
    EXPECT_EQ(game.mapId, 2);
    EXPECT_EQ(game.savedX, 1648);
}

// The warp taken from the highest slot lands too: the loop goes on past the last slot.
TEST(Warps, TakingTheLastSlotLoadsTheDestination) {
    OnMap1();
    game.warpSlots[0].active = 0;
    PlaceWarp(19, 1000, 320, 2128, 296, 4);
    game.cameraX = 1000 - 320;
    game.heroY = 320;
    game.padPressed = kUp;
    UpdateWarps();
    EXPECT_EQ(game.mapId, 4);
    EXPECT_EQ(game.savedX, 2128);
    EXPECT_EQ(game.warpSlots[19].active, 0);  // map 4 has two warps
    EXPECT_EQ(game.warpSlots[1].active, 1);
}

// The fall limit is heroY > 2000: the pit penalty, then the current map again at its entry.
TEST(FallOut, BelowTheLimitReloadsTheMapWithThePenalty) {
    OnMap1();
    game.savedX = 1648;  // as after a warp
    game.savedY = 264;
    game.monsterSlots[Kind::polin][0].state = MonsterState::Empty;  // killed before
    game.heroY = 2000;
    EXPECT_FALSE(CheckFallOut());
    EXPECT_EQ(game.heroHp, 617);

    game.heroY = 2000.5f;
    game.cameraX = 9000;
    std::uint32_t randBefore = game.randState;
    EXPECT_TRUE(CheckFallOut());
    EXPECT_EQ(game.heroHp, 617 - 617 / 2);
    EXPECT_EQ(game.heroMp, 208 - 208 / 2);
    EXPECT_EQ(game.mapId, 1);
    EXPECT_FLOAT_EQ(game.cameraX, 1648);
    EXPECT_FLOAT_EQ(game.heroY, 264);
    EXPECT_EQ(game.monsterSlots[Kind::polin][0].state, MonsterState::Alive);
    EXPECT_EQ(game.monsterSlots[Kind::polin][0].hp, 120);
    EXPECT_NE(game.randState, randBefore);  // thirteen fresh draws
}

// A fall never defeats her: from 1 hit point she keeps 1.
TEST(FallOut, NeverDefeats) {
    OnMap1();
    game.heroHp = 1;
    game.heroY = 5000;
    EXPECT_TRUE(CheckFallOut());
    EXPECT_EQ(game.heroHp, 1);
}

}  // namespace
