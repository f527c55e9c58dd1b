#include <gtest/gtest.h>

#include "common/assets.h"
#include "game_state.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "shell/catalogue.h"
#include "shell/loading_screen.h"
#include "test_data.h"

namespace {

int passes = 0;
int quitAtPass = -1;
std::uint32_t pixelAt[300];  // a pixel of the loading picture, seen at the start of each pass

void CountPass() {
    ++passes;
    if (passes < 300) pixelAt[passes] = HeadlessPixel(200, 200);
    if (passes == quitAtPass) SysRequestQuit();
}

class LoadingScreen : public ::testing::Test {
protected:
    void SetUp() override {
        EnterDataDir();
        game = GameState{};
        assets = Assets{};
        passes = 0;
        ASSERT_EQ(SysInit(), 0);
        SysSetFrameHook(CountPass);
        LoadImageCatalogue();
        GfxSetDrawTarget(-2);
    }
    void TearDown() override {
        SysSetFrameHook(nullptr);
        quitAtPass = -1;
        GfxFreeAllImages(0);
        SndFreeAll(0);
        SysEnd();
    }
};

}  // namespace

// 256 passes: frame 256 is drawn but not presented; the sounds are loaded at frame 128.
TEST_F(LoadingScreen, RunsItsFixedFramesAndLoadsTheSounds) {
    RunLoadingScreen();
    EXPECT_EQ(passes, 256);
    EXPECT_GT(assets.sndDie, 0);
    EXPECT_GT(assets.sndTakara, 0);
    EXPECT_GT(assets.musicTracks[1], 0);
    // Frames 192 to 255 are plain white: the fade value is clamped to 0.
    for (int frame = 192; frame <= 255; ++frame) EXPECT_EQ(pixelAt[frame + 1], 0xFFFFFFu) << frame;
    // Early on the picture shows through the fade-in.
    EXPECT_NE(pixelAt[101], 0xFFFFFFu);
}

// A quit request before frame 128 ends the screen at once: no sound is ever loaded.
TEST_F(LoadingScreen, QuitBeforeLoadingLeavesTheSoundsUnloaded) {
    quitAtPass = 50;
    RunLoadingScreen();
    EXPECT_EQ(passes, 50);  // asked during the pass's own message check
    EXPECT_LE(assets.sndDie, 0);
    EXPECT_LE(assets.musicTracks[1], 0);
    EXPECT_NE(ProcessMessage(), 0);  // and the request stays
}
