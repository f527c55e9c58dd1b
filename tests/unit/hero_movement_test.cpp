#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "hero_fixture.h"

using namespace hero_test;

namespace {

// Jumps from the floor, holding the button for `holdFrames` frames; returns the height
// risen and the number of frames in which she moved up.
struct Rise {
    float height;
    int frames;
};
Rise Jump(int holdFrames) {
    float startY = game.heroY, topY = game.heroY;
    int rising = 0;
    for (int f = 1; f <= 300; ++f) {
        Frame(f <= holdFrames ? kJump : 0);
        topY = std::min(topY, game.heroY);
        if (game.heroVy < 0) rising = f;
        if (game.heroAirborne == 0) break;
    }
    return {startY - topY, rising};
}

}  // namespace

TEST(HeroMovement, StandsOnTheFloorWithoutDrifting) {
    NewGameOnFloor();
    float x = game.cameraX;
    for (int i = 0; i < 200; ++i) {
        Frame();
        ASSERT_EQ(game.heroAirborne, 0) << "frame " << i;
        // The box sinks by less than a pixel before the floor probe snaps it back.
        ASSERT_GE(game.heroY, 263.0f);
        ASSERT_LT(game.heroY, 264.0f);
    }
    EXPECT_EQ(game.cameraX, x);
}

TEST(HeroMovement, JumpHeightDependsOnHowLongTheButtonIsHeld) {
    struct Case {
        int hold;
        float height;  // worked out frame by frame
        int frames;
    };
    const Case cases[] = {
        {200, 119.394f, 81},  // held throughout: about 119 pixels in 81 frames
        {81, 119.394f, 81},
        {60, 115.06f, 70},    // let go in the slow part: double gravity to the top
        {30, 95.11f, 55},
        {1, 67.568f, 38},     // a tap: double, then triple gravity
    };
    for (const Case& c : cases) {
        NewGameOnFloor();
        Rise r = Jump(c.hold);
        EXPECT_NEAR(r.height, c.height, 0.02f) << "held " << c.hold;
        EXPECT_EQ(r.frames, c.frames) << "held " << c.hold;
        EXPECT_EQ(game.heroAirborne, 0) << "landed again";
    }
}

TEST(HeroMovement, JumpNeedsANewPressAndFreeHands) {
    NewGameOnFloor();
    Frame(kJump);
    EXPECT_EQ(game.heroAirborne, 1);
    // Landing with the button still held does not jump again.
    for (int i = 0; i < 300 && game.heroAirborne; ++i) Frame(kJump);
    Frames(5, kJump);
    EXPECT_EQ(game.heroAirborne, 0);

    NewGameOnFloor();
    Frame(kAttack);
    Frame(kJump);
    EXPECT_EQ(game.heroAirborne, 0) << "no jump during an attack";

    NewGameOnFloor();
    Frame(kDown);
    EXPECT_EQ(game.heroCrouching, 1);
    Frame(kDown | kJump);
    EXPECT_EQ(game.heroAirborne, 1) << "a jump leaves the crouch";
    EXPECT_EQ(game.heroCrouching, 0);
}

TEST(HeroMovement, WalkingSpeedFollowsAgility) {
    struct Case {
        std::int32_t agility;
        float speed;
    };
    const Case cases[] = {
        {1, 1.21f}, {0, 1.2f}, {100, 2.2f}, {250, 3.7f},
        {-500, 1.2f},  // below 0 counts as 0: left stays left
    };
    for (const Case& c : cases) {
        NewGameOnFloor();
        game.heroAgility = c.agility;
        float x = game.cameraX;
        Frame(kRight);
        EXPECT_FLOAT_EQ(game.heroVx, c.speed) << "AGI " << c.agility;
        EXPECT_NEAR(game.cameraX - x, c.speed, 1e-3f) << "AGI " << c.agility;
        EXPECT_EQ(game.heroFacing, 0);
        Frame(kLeft);
        EXPECT_FLOAT_EQ(game.heroVx, -c.speed) << "AGI " << c.agility;
        EXPECT_EQ(game.heroFacing, 1);
    }
}

TEST(HeroMovement, GroundControls) {
    NewGameOnFloor();
    Frame(kLeft | kRight);
    EXPECT_FLOAT_EQ(game.heroVx, 1.21f) << "right wins on the ground";
    Frame();
    EXPECT_EQ(game.heroVx, 0.0f) << "no speed carries over on the ground";
    EXPECT_EQ(game.heroFacing, 0) << "facing kept when standing";

    Frame(kDown | kRight);
    EXPECT_EQ(game.heroCrouching, 1);
    EXPECT_FLOAT_EQ(game.heroVx, 1.21f) << "crouching does not stop walking";
    Frame(kDown | kAttack);
    EXPECT_EQ(game.heroAttacking, 0) << "no attack from a crouch";
    Frame();
    EXPECT_EQ(game.heroCrouching, 0);
}

TEST(HeroMovement, AirControl) {
    struct Case {
        const char* name;
        float startVx;
        std::uint32_t held;
        float perFrame;  // change of heroVx per frame while inside the limits
    };
    const Case cases[] = {
        {"left", 0.0f, kLeft, -0.05f},
        {"right", 0.0f, kRight, 0.045f},
        {"both: net drift left", 0.0f, kLeft | kRight, -0.005f},
        {"none, moving right", 0.5f, 0, -0.007f},
        {"none, moving left", -0.5f, 0, 0.007f},
    };
    for (const Case& c : cases) {
        NewGameOnFloor();
        game.heroY = 100;  // high above the floor
        game.heroAirborne = 1;
        game.heroVx = c.startVx;
        for (int i = 1; i <= 10; ++i) {
            Frame(c.held);
            ASSERT_NEAR(game.heroVx, c.startVx + i * c.perFrame, 1e-5f) << c.name << " " << i;
        }
    }
}

TEST(HeroMovement, AirSpeedStopsAtTheLimitAndDecaysWithoutChangingSign) {
    NewGameOnFloor();
    game.heroY = 50;
    game.heroAirborne = 1;
    for (int i = 0; i < 60; ++i) Frame(kRight);
    // Overshoots the limit by less than one step, then holds.
    EXPECT_GE(game.heroVx, 1.21f);
    EXPECT_LT(game.heroVx, 1.21f + 0.045f);
    float held = game.heroVx;
    Frame(kRight);
    EXPECT_EQ(game.heroVx, held);

    game.heroY = 50;
    game.heroVx = 0.02f;
    Frames(3);
    EXPECT_EQ(game.heroVx, 0.0f) << "decay stops at 0";
    game.heroVx = -0.02f;
    game.heroY = 50;
    Frames(3);
    EXPECT_EQ(game.heroVx, 0.0f);
}

TEST(HeroMovement, SlidesDownAWallInsteadOfKeepingHerSpeed) {
    NewGameOnFloor();
    // A wall two tiles right of her, from the top of the map down to the floor.
    int wallColumn = (1680 + 320) / 32 + 2;
    for (int r = 0; r < kFloorRow; ++r) game.collisionGrid[r * kGridColumns + wallColumn] = 1;
    game.heroY = 60;
    game.heroAirborne = 1;
    game.heroVx = 1.21f;
    for (int i = 0; i < 60 && game.heroHitWall == 0; ++i) Frame(kRight);
    ASSERT_EQ(game.heroHitWall, 1);
    float x = game.cameraX;
    Frame();
    EXPECT_EQ(game.heroVx, 0.0f) << "the wall took her speed, even in the air";
    for (int i = 0; i < 300 && game.heroAirborne == 1; ++i) Frame();
    EXPECT_EQ(game.heroAirborne, 0);
    EXPECT_EQ(game.cameraX, x) << "straight down the wall to the floor";
}

TEST(HeroMovement, AttackLengthFollowsAgility) {
    struct Case {
        std::int32_t agility;
        int frames;  // frames from the start to the end of the attack
    };
    const Case cases[] = {
        {1, 143},     // 144 / 1.01, rounded up
        {0, 144},
        {50, 96},     // step 1.5
        {100, 72},    // step 2
        {300, 36},    // step 4
        {-1000, 144}, // AGI below 0 counts as 0: the attack still ends
        {INT_MAX, 1},
    };
    for (const Case& c : cases) {
        NewGameOnFloor();
        game.heroAgility = c.agility;
        Frame(kAttack);
        int frames = 1;
        while (game.heroAttacking == 1 && frames < 1000) {
            Frame();
            ++frames;
        }
        EXPECT_EQ(frames, c.frames) << "AGI " << c.agility;
        EXPECT_EQ(game.heroAttackTimer, 0.0f);
    }
}

TEST(HeroMovement, AttackStrikesOnceAndLocksHer) {
    NewGameOnFloor();
    Frame(kAttack);
    EXPECT_EQ(game.heroAttacking, 1);
    int strikeFrames = 0, frames = 0;
    float x = game.cameraX;
    while (game.heroAttacking == 1) {
        if (game.strikeFrame != game.strikeFramePrev) {
            ++strikeFrames;
            EXPECT_GE(game.heroAttackTimer, 84.0f);
            EXPECT_LT(game.heroAttackTimer, 84.0f + 1.01f) << "the first frame past 84";
        }
        Frame(kLeft | kDown);  // neither walks nor crouches while attacking
        EXPECT_EQ(game.heroCrouching, 0);
        ++frames;
    }
    EXPECT_EQ(strikeFrames, 1);
    EXPECT_EQ(game.cameraX, x);
    EXPECT_EQ(game.strikeFrame, 0);

    // Holding the button starts the next attack as soon as one ends.
    NewGameOnFloor();
    Frame(kAttack);
    while (game.heroAttacking == 1) Frame(kAttack);
    Frame(kAttack);
    EXPECT_EQ(game.heroAttacking, 1);
}

TEST(HeroMovement, RegenerationPeriods) {
    struct Case {
        int base;
        std::int32_t maximum;
        int period;
    };
    const Case cases[] = {
        {39999, 617, 64}, {36000, 208, 173},                    // standing, walking, jumping
        {5000, 617, 8},   {3900, 208, 18},   {4500, 208, 21},   // crouching still
        {5000, 5001, 1},  {3900, 100000, 1},                    // maximum above the base
        {39999, 0, 1},    {39999, -617, 1},  {39999, INT_MAX, 1}, {39999, INT_MIN, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RegenPeriod(c.base, c.maximum), c.period) << c.base << " / " << c.maximum;
}

TEST(HeroMovement, RegeneratesStandingAndFasterCrouching) {
    struct Case {
        const char* name;
        std::uint32_t held;
        std::uint8_t facing;
        int hpGain, mpGain;  // over 630 frames
    };
    const Case cases[] = {
        {"standing", 0, 0, 630 / 64, 630 / 173},
        {"crouching facing right", kDown, 0, 630 / 8, 630 / 18},
        {"crouching facing left", kDown, 1, 630 / 8, 630 / 21},
    };
    for (const Case& c : cases) {
        NewGameOnFloor();
        game.heroHp = 400;
        game.heroMp = 100;
        game.heroFacing = c.facing;
        Frames(630, c.held);
        EXPECT_EQ(game.heroHp, 400 + c.hpGain) << c.name;
        EXPECT_EQ(game.heroMp, 100 + c.mpGain) << c.name;
    }

    // Never past the maximum; a maximum of 0 or a huge one from a save divides by nothing.
    NewGameOnFloor();
    game.heroHp = 616;
    Frames(200, kDown);
    EXPECT_EQ(game.heroHp, 617);
    game.heroHpMax = 0;
    game.heroMpMax = INT_MAX;
    game.heroHp = -3;
    game.heroMp = 5;
    Frames(10, kDown);
    EXPECT_EQ(game.heroHp, 0);
    EXPECT_EQ(game.heroMp, 15);
}

TEST(HeroMovement, NoRegenerationInAMenu) {
    NewGameOnFloor();
    game.heroHp = 400;
    game.menuState = 2;
    Frames(300, kDown);
    EXPECT_EQ(game.heroHp, 400);
}

TEST(HeroMovement, PitPenalty) {
    struct Case {
        std::int32_t hp, hpMax, mp, mpMax;
        std::int32_t wantHp, wantMp;
    };
    const Case cases[] = {
        {617, 617, 208, 208, 309, 104},
        {309, 617, 104, 208, 1, 0},   // exactly half: 1 HP left, never 0
        {100, 617, 20, 208, 1, 0},
        {1, 1, 0, 0, 1, 0},
        {INT_MIN + 1, INT_MAX, INT_MIN, INT_MAX, 1, 0},
        {INT_MAX, INT_MIN, INT_MAX, INT_MIN, INT_MAX, INT_MAX},  // held within the field
    };
    for (const Case& c : cases) {
        game = GameState{};
        game.heroHp = c.hp;
        game.heroHpMax = c.hpMax;
        game.heroMp = c.mp;
        game.heroMpMax = c.mpMax;
        ApplyPitPenalty();
        EXPECT_EQ(game.heroHp, c.wantHp) << c.hp << "/" << c.hpMax;
        EXPECT_EQ(game.heroMp, c.wantMp) << c.mp << "/" << c.mpMax;
    }
}

TEST(HeroMovement, MapLoadResetClearsSpeedOnce) {
    NewGameOnFloor();
    game.heroY = 100;
    game.heroAirborne = 1;
    game.heroVx = 1.0f;
    game.heroResetPending = 1;
    Frame();
    EXPECT_EQ(game.heroVx, 0.0f);
    EXPECT_EQ(game.heroResetPending, 0);
}
