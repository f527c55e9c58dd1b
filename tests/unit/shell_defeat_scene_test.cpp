// The defeat scene: the key gate after frame 768 and the penalty however the scene ends.
#include <gtest/gtest.h>

#include "monster_fixture.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "shell/defeat_scene.h"

namespace {

// Pad words fed to the scene, one per input frame: `script[n]` is frame n + 1's word.
int gFrame;
std::uint32_t (*gScript)(int frame);

std::uint32_t NextPad() { return gScript(++gFrame); }

class DefeatScene : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SysInit(), 0);
        GfxSetDrawTarget(-2);
        HeadlessSetNullDraw(true);  // these tests look at timing and state, not pictures
        ResetToNewGame();
        gFrame = 0;
    }
    void TearDown() override {
        InSetInputSource(nullptr);
        HeadlessSetNullDraw(false);
        SysEnd();
    }
    void Run(std::uint32_t (*script)(int)) {
        gScript = script;
        InSetInputSource(NextPad);
        RunDefeatScene();
    }
};

TEST_F(DefeatScene, KeyGateOpensAfterFrame768) {
    struct Case {
        const char* name;
        std::uint32_t (*script)(int);
        int wantFrames;
    } cases[] = {
        // Pressed on frame 768 and held: never a new press after the gate. Released on 770,
        // pressed again on 771: that press ends the scene.
        {"press at 768, held, pressed again",
         [](int f) -> std::uint32_t { return f >= 768 && f <= 769 ? 0x20 : f >= 771 ? 0x20 : 0; },
         771},
        {"first press at 769", [](int f) -> std::uint32_t { return f == 769 ? 0x10 : 0; }, 769},
        {"C counts too", [](int f) -> std::uint32_t { return f == 900 ? 0x40 : 0; }, 900},
        // Other keys never close it.
        {"arrows and A ignored",
         [](int f) -> std::uint32_t { return f < 1000 ? (f % 2 ? 0x8F : 0) : f == 1000 ? 0x20 : 0; },
         1000},
        {"held from before the scene",
         [](int f) -> std::uint32_t { return f <= 800 ? 0x70 : f >= 802 ? 0x20 : 0; }, 802},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gFrame = 0;
        game.padHeld = 0x70;  // as if held on the play frame before
        Run(c.script);
        EXPECT_EQ(gFrame, c.wantFrames);
        EXPECT_EQ(game.screen, Screen::Play);
    }
}

TEST_F(DefeatScene, PenaltyHoweverTheSceneEnds) {
    struct Case {
        const char* name;
        bool quit;
        std::int32_t hpMax, mpMax, level, exp;
        std::int32_t wantHp, wantMp, wantExp;
    } cases[] = {
        {"new game, key", false, 617, 208, 1, 30, 308, 104, 20},  // 50 / 5 = 10
        {"quit request", true, 617, 208, 1, 30, 308, 104, 20},
        {"never below zero", true, 769, 301, 5, 59, 384, 150, 0},  // 300 / 5 = 60
        {"exactly a fifth", true, 769, 301, 5, 60, 384, 150, 0},
        {"level 30", true, 1000, 500, 30, 5000, 500, 250, 2000},  // 15000 / 5 = 3000
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gFrame = 0;
        game.heroHp = 0;
        game.heroMp = 3;
        game.heroHpMax = c.hpMax;
        game.heroMpMax = c.mpMax;
        game.heroLevel = c.level;
        game.heroExp = c.exp;
        for (auto& t : game.heroPopTimer) t = 77;
        if (c.quit) SysRequestQuit();
        Run([](int f) -> std::uint32_t { return f == 800 ? 0x20 : 0; });
        EXPECT_EQ(gFrame, c.quit ? 0 : 800);
        EXPECT_EQ(game.heroHp, c.wantHp);
        EXPECT_EQ(game.heroMp, c.wantMp);
        EXPECT_EQ(game.heroExp, c.wantExp);
        for (auto t : game.heroPopTimer) EXPECT_EQ(t, 0);
        SysEnd();  // clears the quit request
        ASSERT_EQ(SysInit(), 0);
    }
}

TEST_F(DefeatScene, MarksItsFramesAsDefeat) {
    static Screen seen[3];
    SysSetFrameHook([] {
        if (gFrame < 3) seen[gFrame] = game.screen;
    });
    Run([](int f) -> std::uint32_t { return f == 769 ? 0x20 : 0; });
    SysSetFrameHook(nullptr);
    for (Screen s : seen) EXPECT_EQ(s, Screen::Defeat);
    EXPECT_EQ(game.screen, Screen::Play);
}

}  // namespace
