/*
 * Checks which sprite the heroine gets and what her drawing step changes besides the picture. The
 * table tests pass a value or fill the shared game state themselves, so no row depends on an
 * earlier one. The others play from NewGameOnFloor, because regeneration and the attack timer
 * advance inside the drawing calls, and they show when a cast or an open menu holds that work
 * back.
 */
#include <gtest/gtest.h>

#include <climits>

#include "hero_fixture.h"

using namespace hero_test;

// Negative vy is upward. From 0 on the rows fit 29 - 2 * vy, held at 0: 5 gives 19, 14 gives 1,
// and even 1e30 must stay on tile 0.
TEST(HeroDrawing, JumpTiles) {
    struct Case {
        float vy;
        int tile;
    };
    const Case cases[] = {
        {-3.5f, 23}, {-2.914f, 23}, {-2.5f, 24}, {-2.0f, 25}, {-1.6f, 25}, {-1.3f, 26},
        {-1.0f, 29}, {-0.1f, 29},   {0.0f, 29},  {1.0f, 27},  {3.0f, 23},  {5.0f, 19},
        {14.0f, 1},  {14.4f, 0},    {20.0f, 0},  {1e30f, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(JumpTile(c.vy), c.tile) << "vy " << c.vy;
}

TEST(HeroDrawing, JumpShowsTheRiseAndTheTop) {
    NewGameOnFloor();
    Frame(kJump);
    EXPECT_EQ(ChooseHeroSprite(false).tile, 23);
    int top = 0;
    // A jump held throughout rises for 81 frames, so vy ends this loop; the cap of 100 only stops
    // a jump that never peaks.
    for (int i = 0; i < 100 && game.heroVy < 0; ++i) {
        Frame(kJump);
        if (ChooseHeroSprite(false).tile == 29) ++top;
    }
    EXPECT_GT(top, 30) << "29 from -1.2 up to the top";
}

// The rows fit a period of 12 - AGI / 20 frames a tile, at least 1, over a cycle of 11 tiles. AGI
// 39 gives 11, so frame 22 shows tile 2; AGI -1000 gives 62, so frame 61 is still tile 0. The last
// row needs unsigned arithmetic on the frame count.
TEST(HeroDrawing, WalkingTiles) {
    struct Case {
        std::int32_t agility;
        std::uint32_t frame;
        int tile;
    };
    const Case cases[] = {
        {1, 0, 0},      {1, 11, 0},     {1, 12, 1},     {1, 131, 10},   {1, 132, 0},
        {20, 11, 1},    {39, 22, 2},    {40, 10, 1},    {239, 5, 5},
        {240, 5, 5},    {1000, 7, 7},   {INT_MAX, 12, 1},   // periods of 0 or less: 1
        {-1000, 61, 0}, {-1000, 62, 1}, {INT_MIN, 5, 0},
        {1, 0xFFFFFFFFu, static_cast<int>(0xFFFFFFFFu / 12 % 11)},
    };
    for (const Case& c : cases) {
        game = GameState{};
        game.heroAgility = c.agility;
        game.frameCount = c.frame;
        EXPECT_EQ(WalkTile(), c.tile) << "AGI " << c.agility << " frame " << c.frame;
    }
}

// Attack tiles start at 11 and move on every 12 timer units: 84 gives 11 + 7 = 18. An attack
// shifts the sprite 16 pixels to the side she faces, and a crouch lowers it 3 pixels except in a
// menu. While she moves sideways the sign of vx decides the mirroring, not heroFacing.
TEST(HeroDrawing, SpriteByState) {
    struct Case {
        const char* name;
        float vx, vy;
        std::uint8_t airborne, facing, attacking, crouching;
        float attackTimer;
        bool inMenu;
        HeroPose pose;
        int tile, x, y;
        bool mirrored;
    };
    // heroX 320, heroY 263.5: the default anchor is (256, 196).
    const Case cases[] = {
        {"walking right", 1.21f, 0, 0, 1, 0, 0, 0, false, HeroPose::Moving, 2, 256, 196, false},
        {"walking left, not yet turned", -1.21f, 0, 0, 0, 0, 0, 0, false, HeroPose::Moving, 2,
         256, 196, true},
        {"drifting in the air", 0.5f, -2.0f, 1, 1, 0, 0, 0, false, HeroPose::Moving, 25, 256,
         196, false},
        {"attack facing right", 0, 0, 0, 0, 1, 0, 0, false, HeroPose::Attacking, 11, 272, 196,
         false},
        {"attack facing left", 0, 0, 0, 1, 1, 0, 143.9f, false, HeroPose::Attacking, 22, 240,
         196, true},
        {"attack mid-way", 0, 0, 0, 0, 1, 0, 84.0f, false, HeroPose::Attacking, 18, 272, 196,
         false},
        {"crouching", 0, 0, 0, 1, 0, 1, 0, false, HeroPose::Crouching, 30, 256, 199, true},
        {"crouching in a menu", 0, 0, 0, 0, 0, 1, 0, true, HeroPose::Crouching, 30, 256, 196,
         false},
        {"standing facing left", 0, 0, 0, 1, 0, 0, 0, false, HeroPose::Standing, 31, 256, 196,
         true},
        {"falling straight", 0, 3.0f, 1, 1, 0, 0, 0, false, HeroPose::Falling, 23, 256, 196,
         true},
    };
    for (const Case& c : cases) {
        game = GameState{};
        game.heroX = 320;
        game.heroY = 263.5f;
        game.frameCount = 24;  // walking tile 2 at AGI 1
        game.heroAgility = 1;
        game.heroVx = c.vx;
        game.heroVy = c.vy;
        game.heroAirborne = c.airborne;
        game.heroFacing = c.facing;
        game.heroAttacking = c.attacking;
        game.heroCrouching = c.crouching;
        game.heroAttackTimer = c.attackTimer;
        HeroSprite s = ChooseHeroSprite(c.inMenu);
        EXPECT_EQ(s.pose, c.pose) << c.name;
        EXPECT_EQ(s.tile, c.tile) << c.name;
        EXPECT_EQ(s.x, c.x) << c.name;
        EXPECT_EQ(s.y, c.y) << c.name;
        EXPECT_EQ(s.mirrored, c.mirrored) << c.name;
    }
}

TEST(HeroDrawing, HolyCastingPoseStopsRegenerationAndTheAttack) {
    NewGameOnFloor();
    game.heroHp = 400;
    game.heroAttacking = 1;
    game.heroAttackTimer = 90;
    game.strikeFrame = 1;
    game.strikeFramePrev = 0;
    game.holyActive = 1;
    game.holyTimer = 10;
    game.frameCount = 64 * 8;  // a regeneration frame, standing or crouching
    // Called directly, not through Frame, so that frameCount stays on the regeneration frame and
    // holyTimer keeps the value set above.
    DrawHeroine();
    EXPECT_EQ(game.heroHp, 400);
    EXPECT_EQ(game.heroAttackTimer, 90.0f);
    EXPECT_EQ(game.strikeFrame, 1);
    EXPECT_EQ(game.strikeFramePrev, 0);

    game.holyTimer = 156;  // the pose is over
    DrawHeroine();
    EXPECT_EQ(game.heroHp, 401);
    EXPECT_FLOAT_EQ(game.heroAttackTimer, 91.01f);
    EXPECT_EQ(game.strikeFramePrev, 1);
}

TEST(HeroDrawing, InAMenuTheAttackRunsOnWithoutRegenerationOrLight) {
    NewGameOnFloor();
    game.heroHp = 400;
    Frame(kAttack);
    // HP is below its maximum and the light is in its second state, so both would visibly change
    // if the menu did not hold them.
    game.holyActive = 2;
    game.holyTimer = 250;
    game.holyX = 400;
    game.menuState = 1;
    int frames = 0;
    while (game.heroAttacking == 1 && frames < 500) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(frames, 142) << "143 frames in all, the first one in play";
    EXPECT_EQ(game.heroHp, 400);
    EXPECT_EQ(game.holyX, 400.0f);
    EXPECT_EQ(game.holyTimer, 250.0f);
}
