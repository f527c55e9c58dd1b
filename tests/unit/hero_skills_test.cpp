/*
 * Checks the four skills from the button press to the end of their effects: choice and cost,
 * healing, locked actions, lasting bonuses and the moving light. Most tests set up NewGameOnFloor
 * and play through Frame, which casts during the heroine's update and then advances the effects in
 * DrawSkillEffects. A skill cast in a frame therefore already shows timer 1 when that frame
 * returns. Opening timers also run while a menu is open, but the lasting phase and the second
 * phase of holy stand still there.
 */
#include <gtest/gtest.h>

#include <climits>
#include <initializer_list>

#include "hero_fixture.h"
#include "monsters/monster_state.h"

using namespace hero_test;

namespace {

// Which skill started in the last frame, read from the states.
const char* Started() {
    // Timer 1 is what the casting frame leaves behind, so a skill still running from an earlier
    // frame is not reported. State 2 of bless, guro or holy does not count as a start either.
    if (game.hiruActive == 1 && game.hiruTimer <= 1) return "hiru";
    if (game.blessState == 1 && game.blessTimer <= 1) return "bless";
    if (game.guroState == 1 && game.guroTimer <= 1) return "guro";
    if (game.holyActive == 1 && game.holyTimer <= 1) return "holy";
    return "none";
}

}  // namespace

TEST(HeroSkills, CostsAndEffectsAtNewGameValues) {
    // The arguments are maximum MP and INT. Divisions drop the fraction: hiru costs 208 / 24 + 30
    // = 38 and holy 208 / 20 + 17 = 27.
    SkillCosts c = CostsFor(208, 1);
    EXPECT_EQ(c.hiru, 38);
    EXPECT_EQ(c.bless, 40);
    EXPECT_EQ(c.guro, 20.0);
    EXPECT_EQ(c.holy, 27);

    struct Case {
        std::uint32_t held;
        const char* skill;
        std::int32_t mpAfter;
    };
    // Right is tried before left and left before up; magic with no direction is hiru. The MP left
    // is 208 less the cost, so bless leaves 168.
    const Case cases[] = {
        {kMagic, "hiru", 170},
        {kMagic | kRight, "bless", 168},
        {kMagic | kLeft, "guro", 188},
        {kMagic | kUp, "holy", 181},
        {kMagic | kLeft | kRight, "bless", 168},  // right and left together: bless
        {kMagic | kRight | kUp, "bless", 168},
        {kMagic | kLeft | kUp, "guro", 188},
        {kMagic | kLeft | kRight | kUp, "bless", 168},
        {kMagic | kDown, "none", 208},            // crouching: not free
        {kMagic | kAttack, "none", 208},          // the attack starts first: not free
        {kRight | kUp, "none", 208},
    };
    for (const Case& c : cases) {
        NewGameOnFloor();
        Frame(c.held);
        EXPECT_STREQ(Started(), c.skill) << "buttons " << c.held;
        EXPECT_EQ(game.heroMp, c.mpAfter) << "buttons " << c.held;
    }

    NewGameOnFloor();
    Frame(kMagic | kRight);
    EXPECT_EQ(game.blessBonus, 7);
    NewGameOnFloor();
    Frame(kMagic | kLeft);
    EXPECT_EQ(game.guroBonus, 11);
}

TEST(HeroSkills, CostsGrowWithIntAndMaximumMp) {
    SkillCosts c = CostsFor(1000, 50);
    EXPECT_EQ(c.hiru, 1000 / 24 + 30);
    EXPECT_EQ(c.bless, 10 * 4 + 40);
    EXPECT_DOUBLE_EQ(c.guro, 16 * 1.7 + 20);  // 47.2: heroMp keeps the truncated difference
    EXPECT_EQ(c.holy, 1000 / 20 + 17);

    NewGameOnFloor();
    game.heroMagic = 50;
    game.heroMp = 100;
    Frame(kMagic | kLeft);
    EXPECT_EQ(game.heroMp, 52);  // (int)(100 - 47.2)
    EXPECT_EQ(game.guroBonus, 50 / 7 + 11);

    // Stats a save can hold do not overflow the costs or MP.
    c = CostsFor(INT_MIN, INT_MIN);
    EXPECT_EQ(c.hiru, INT_MIN / 24 + 30);
    EXPECT_EQ(c.bless, INT_MIN / 5 * 4 + 40);
    NewGameOnFloor();
    game.heroMpMax = INT_MIN;
    game.heroMagic = INT_MIN;
    // With INT this far below zero a cost can turn negative and add MP, so the result must be held
    // at INT_MAX.
    game.heroMp = INT_MAX;
    Frame(kMagic | kLeft);
    EXPECT_EQ(game.heroMp, INT_MAX);
}

TEST(HeroSkills, TooLittleMpCastsNothing) {
    struct Case {
        std::uint32_t held;
        std::int32_t mp;  // one short of the cost
    };
    // The second row has 39 MP, which would pay for hiru at 38: with right held, a bless she
    // cannot afford does not turn into hiru.
    const Case cases[] = {{kMagic, 37}, {kMagic | kRight, 39}, {kMagic | kUp, 26}};
    for (const Case& c : cases) {
        NewGameOnFloor();
        game.heroMp = c.mp;
        Frame(c.held);
        EXPECT_STREQ(Started(), "none");
        EXPECT_EQ(game.heroMp, c.mp);
    }
    // Too little for bless, enough for guro: right and left together then cast guro.
    NewGameOnFloor();
    game.heroMp = 39;
    Frame(kMagic | kLeft | kRight);
    EXPECT_STREQ(Started(), "guro");
}

TEST(HeroSkills, HiruHealsFromTheSharedGenerator) {
    // The first argument is a roll from 0 to 20 added to 80 percent, and the fraction is dropped:
    // 208 * 80 / 100 = 166.4 gives 166.
    EXPECT_EQ(HealAmount(0, 208), 166);   // 80 %
    EXPECT_EQ(HealAmount(20, 208), 208);  // 100 %
    EXPECT_EQ(HealAmount(8, 208), 183);   // 88 %: 183.04
    EXPECT_EQ(HealAmount(20, INT_MAX), INT_MAX);
    EXPECT_EQ(HealAmount(0, 0), 0);

    NewGameOnFloor();
    game.randState = 1;  // the first draw is 41: 41 % 21 = 20, the whole 208
    game.heroHp = 100;
    Frame(kMagic);
    EXPECT_EQ(game.hiruHeal, 208);
    EXPECT_EQ(game.heroHp, 308);

    // A heal larger than the missing HP fills HP; the amount is still the whole heal.
    NewGameOnFloor();
    game.randState = 1;
    game.heroHp = 600;
    Frame(kMagic);
    EXPECT_EQ(game.heroHp, 617);
    EXPECT_EQ(game.hiruHeal, 208);

    NewGameOnFloor();
    // Even the smallest heal here is far more than the 5 points left, so the sum must be limited
    // before it overflows.
    game.heroHp = INT_MAX - 5;
    game.heroHpMax = INT_MAX;
    Frame(kMagic);
    EXPECT_EQ(game.heroHp, INT_MAX);
}

TEST(HeroSkills, HiruRunsTwoHundredAndOneFramesThenCastsAgainWhileHeld) {
    NewGameOnFloor();
    game.heroMp = 1000;
    game.heroMpMax = 1000;
    Frame(kMagic);
    int frames = 1;
    while (game.hiruActive == 1 && frames < 1000) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(frames, 201);

    NewGameOnFloor();
    int casts = 0;
    game.heroMp = game.heroMpMax = 1000;
    // A cast takes 201 frames and the next starts one frame later, so the third comes in frame 1 +
    // 2 * 201 = 403. Each costs 1000 / 24 + 30 = 71 MP, so MP does not limit the count.
    for (int i = 0; i < 403; ++i) {
        Frame(kMagic);
        if (game.hiruActive == 1 && game.hiruTimer == 1) ++casts;
    }
    EXPECT_EQ(casts, 3) << "frames 1, 202 and 403";
}

TEST(HeroSkills, OpeningLocksHerActions) {
    NewGameOnFloor();
    Frame(kMagic);
    ASSERT_TRUE(CastLocksAction());
    float x = game.cameraX;
    int locked = 0;
    while (CastLocksAction()) {
        // Right and jump are both held to show that neither walking nor jumping gets through. The
        // first of these frames is a new press of jump, which would otherwise lift her off the
        // floor.
        Frame(kRight | kJump);
        ++locked;
        ASSERT_EQ(game.cameraX, x);
        ASSERT_EQ(game.heroAirborne, 0);
    }
    EXPECT_EQ(locked, 50);  // timer 1..50 after the casting frame
    Frame(kRight);
    EXPECT_GT(game.cameraX, x);

    // A lasting bonus locks nothing and blocks only itself.
    NewGameOnFloor();
    game.heroMp = game.heroMpMax = 1000;
    Frame(kMagic | kRight);
    Frames(201);
    ASSERT_EQ(game.blessState, 2);
    EXPECT_FALSE(CastLocksAction());
    Frame(kMagic | kRight);
    EXPECT_STREQ(Started(), "none");
    // Magic has been held since the frame before, so casting needs no new press; the running bless
    // does not stop guro.
    Frame(kMagic | kLeft);
    EXPECT_STREQ(Started(), "guro");

    struct Case {
        const char* name;
        std::uint8_t hiru, bless, guro, holy;
        std::int32_t timer;
        float holyTimer;
        bool locks;
    };
    // The lock covers timers up to 50 for hiru, bless and guro and up to 156 for holy, but only in
    // state 1. The last row has a timer well inside holy's limit and still locks nothing, because
    // the light is in state 2.
    const Case cases[] = {
        {"hiru 50", 1, 0, 0, 0, 50, 0, true},   {"hiru 51", 1, 0, 0, 0, 51, 0, false},
        {"bless 50", 0, 1, 0, 0, 50, 0, true},  {"bless lasting", 0, 2, 0, 0, 0, 0, false},
        {"guro 50", 0, 0, 1, 0, 50, 0, true},   {"guro 51", 0, 0, 1, 0, 51, 0, false},
        {"holy 156", 0, 0, 0, 1, 0, 156, true}, {"holy 157", 0, 0, 0, 1, 0, 157, false},
        {"holy flying", 0, 0, 0, 2, 0, 100, false},
    };
    for (const Case& c : cases) {
        game = GameState{};
        game.hiruActive = c.hiru;
        game.hiruTimer = game.blessTimer = game.guroTimer = c.timer;
        game.blessState = c.bless;
        game.guroState = c.guro;
        game.holyActive = c.holy;
        game.holyTimer = c.holyTimer;
        EXPECT_EQ(CastLocksAction(), c.locks) << c.name;
    }
}

TEST(HeroSkills, BlessLastsItsOpeningThenPlayFramesByInt) {
    // 70 frames for each point of INT plus 7000: INT 1 gives 7070. The result is 64 bits wide
    // because INT_MAX * 70 does not fit in 32.
    EXPECT_EQ(LastingFrames(1), 7070);
    EXPECT_EQ(LastingFrames(100), 14000);
    EXPECT_EQ(LastingFrames(INT_MAX), std::int64_t{INT_MAX} * 70 + 7000);

    NewGameOnFloor();
    Frame(kMagic | kRight);
    Frames(199);
    EXPECT_EQ(game.blessState, 1);
    EXPECT_EQ(game.blessTimer, 200);
    Frame();
    EXPECT_EQ(game.blessState, 2);
    EXPECT_EQ(game.blessAfter, 0);

    // A menu freezes the lasting phase.
    game.menuState = 1;
    Frames(50);
    EXPECT_EQ(game.blessAfter, 0);
    game.menuState = 0;

    // One frame short of the 7070 for INT 1. The next frame ends the skill and clears its state,
    // bonus and both counters together.
    Frames(7069);
    EXPECT_EQ(game.blessState, 2);
    EXPECT_EQ(game.blessBonus, 7);
    Frame();
    EXPECT_EQ(game.blessState, 0);
    EXPECT_EQ(game.blessBonus, 0);
    EXPECT_EQ(game.blessAfter, 0);
    EXPECT_EQ(game.blessTimer, 0);
}

TEST(HeroSkills, OpeningRunsOnInAMenu) {
    NewGameOnFloor();
    Frame(kMagic | kLeft);
    game.menuState = 2;
    Frames(100);
    // The casting frame left 1 and the 100 menu frames added one each, while frameCount kept only
    // the casting frame.
    EXPECT_EQ(game.guroTimer, 101);
    EXPECT_EQ(game.frameCount, 1u);
}

TEST(HeroSkills, HolyLightTimeline) {
    NewGameOnFloor();
    std::int8_t counters[] = {0, 5, 40, -3};
    // Scattered slots with positive, zero and negative counters: the cast must clear the whole
    // table, not only its first row or the counters above 0.
    for (int i = 0; i < 4; ++i) game.monsterSlots[i * 7][i * 5].holyHitCounter = counters[i];
    float y = game.heroY;  // she casts before she moves
    Frame(kMagic | kUp);
    ASSERT_EQ(game.holyActive, 1);
    EXPECT_EQ(game.holyX, 320.0f);
    EXPECT_FLOAT_EQ(game.holyY, y - 35);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(game.monsterSlots[i * 7][i * 5].holyHitCounter, 0);

    int frames = 1;
    float lastX = game.holyX;
    while (game.holyActive != 0 && frames < 1000) {
        Frame();
        ++frames;
        if (game.holyActive == 2) {
            EXPECT_GT(game.holyTimer, 200.0f);
        }
        // The frame that ends the light sets the timer to 0 after a last step, so t would be -1
        // there although the light moved.
        if (game.holyActive != 0) {
            // Still from the cast until the light sets off at 117, then 1 pixel a frame.
            float t = game.holyTimer - 1;  // the value the light was drawn with
            EXPECT_EQ(game.holyX - lastX, t >= 117 ? 1.0f : 0.0f) << "timer " << t;
        }
        lastX = game.holyX;
    }
    EXPECT_EQ(frames, 378);  // drawn with timers 0..377; 377 ends it
    EXPECT_EQ(game.holyTimer, 0.0f);
    // It moves in the frames drawn with timers 117 to 377, both included: 261 steps, so it ends at
    // 581.
    EXPECT_EQ(game.holyX, 320.0f + (377 - 117 + 1));
}

TEST(HeroSkills, HolyLightKeepsItsPlaceInTheWorld) {
    NewGameOnFloor();
    game.heroFacing = 1;
    Frame(kMagic | kUp);
    EXPECT_EQ(game.holyX, 256.0f) << "facing left it starts 64 pixels left";
    EXPECT_EQ(game.holyFacing, 1);
    // The timer is then 1 + 157 = 158, just past the lock at 156, so she can walk again.
    Frames(157);
    ASSERT_FALSE(CastLocksAction());
    float camera = game.cameraX;
    Frames(10, kRight);
    EXPECT_NEAR(game.holyShiftX, game.cameraX - camera, 1e-3f);
    // Ten frames of walking at 1.21 pixels. The shift stores how far the camera moved since the
    // cast, while holyX holds the light's own movement.
    EXPECT_NEAR(game.holyShiftX, 12.1f, 1e-3f);
}

TEST(HeroSkills, HolyAfterPhaseStopsInAMenu) {
    NewGameOnFloor();
    Frame(kMagic | kUp);
    // Past timer 200 the light is in state 2, the phase that a menu stops.
    Frames(250);
    ASSERT_EQ(game.holyActive, 2);
    float t = game.holyTimer, x = game.holyX;
    game.menuState = 1;
    Frames(20);
    EXPECT_EQ(game.holyTimer, t);
    EXPECT_EQ(game.holyX, x);
}

TEST(HeroSkills, BannerBlending) {
    struct Case {
        double t;
        int tile1, tile0;
    };
    // Alpha grows by 4 a frame for tile 1 and 8 for tile 0 until frame 32, holds through 168, then
    // falls the same way towards 200: 190 is 10 from the end and matches 10. Half frames count
    // too, so 10.5 gives 42 and 84.
    const Case cases[] = {
        {0, 0, 0},        {10, 40, 80},     {31, 124, 248},  {32, 128, kBannerOpaque},
        {100, 128, kBannerOpaque},          {168, 128, kBannerOpaque},
        {169, 124, 248},  {190, 40, 80},    {200, 0, 0},     {10.5, 42, 84},
    };
    for (const Case& c : cases) {
        BannerBlend b = BannerAlpha(c.t);
        EXPECT_EQ(b.tile1Alpha, c.tile1) << c.t;
        EXPECT_EQ(b.tile0Alpha, c.tile0) << c.t;
    }
}

TEST(HeroSkills, RisingTextAndLightTiles) {
    struct Lift {
        int t, lift;
    };
    // The lift is the same at equal distances from the middle: 50 and 150 both give 54, with the
    // peak of 76 at 100 and 0 at both ends.
    for (Lift l : {Lift{0, 0}, Lift{50, 54}, Lift{100, 76}, Lift{150, 54}, Lift{200, 0}}) {
        EXPECT_EQ(RisingTextLift(l.t), l.lift) << l.t;
    }

    struct Light {
        int e, tile;
    };
    // Tiles count up to 31 and back down as 63 - e, so 31 shows twice in a row and 50 gives 13.
    // Outside 0 to 63 the result is -1, which is not a tile index.
    for (Light l : {Light{0, 0}, Light{31, 31}, Light{32, 31}, Light{50, 13}, Light{63, 0},
                    Light{64, -1}, Light{-1, -1}}) {
        EXPECT_EQ(LightTile(l.e), l.tile) << l.e;
    }
}
