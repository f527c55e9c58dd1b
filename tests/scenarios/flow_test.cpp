// The game flow through the real program: screens, pad edges, pausing and the quit path.
#include <gtest/gtest.h>

#include "sim_run.h"

namespace fs = std::filesystem;

// A quit request during the loading screen ends the program normally, saving nothing.
TEST(Flow, QuitDuringLoadingEndsCleanly) {
    SimResult r = RunSim("wait loading\n5 -\nquit\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(fs::exists(r.dir / "savedata" / "file1.dat"));
}

// Leaving play by a quit request saves the slot and ends with status 0.
TEST(Flow, QuitFromPlaySavesAndExitsZero) {
    SimResult r = RunSim(StartNewGame(0) + "50 right\ndump\nquit\n");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.dumps.size(), 1u);
    EXPECT_EQ(r.dumps[0]["screen"], "play");
    EXPECT_EQ(r.dumps[0]["mapId"], 1);
    EXPECT_TRUE(fs::exists(r.dir / "savedata" / "file1.dat"));
}

// The confirm key held from the title into play is not a new press: no jump.
TEST(Flow, KeyHeldAcrossScreenChangeIsNoPress) {
    // Through the menus to the difficulty; its confirm is held through the caption into play.
    SimResult r = RunSim("wait title\n1 x\n1 -\n1 x\n1 -\n1 x\n1 -\nwait play x\n1 x\ndump\n"
                         "200 x\ndump\n1 -\n1 x\ndump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.dumps.size(), 3u);
    EXPECT_EQ(r.dumps[0]["padPressed"].get<int>() & 0x20, 0);
    // Landed after the entry drop, still holding: no jump has started.
    EXPECT_EQ(r.dumps[1]["heroAirborne"], 0);
    // Released and pressed again: a jump.
    EXPECT_EQ(r.dumps[2]["heroAirborne"], 1);
    EXPECT_LT(r.dumps[2]["heroVy"].get<double>(), 0.0);
}

// Escape held in the air does not pause; the first frame on the ground does.
TEST(Flow, EscapeHeldInTheAirPausesOnLanding) {
    SimResult r = RunSim(StartNewGame(0) + "300 -\n1 x\n5 esc\ndump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_GE(r.dumps.size(), 1u);
    EXPECT_EQ(r.dumps[0]["heroAirborne"], 1);
    EXPECT_EQ(r.dumps[0]["menuState"], 0);
    std::string script = StartNewGame(0) + "300 -\n1 x\n";
    int airFrames = 0;
    // Step through the jump holding Escape until she lands: the pause comes with the landing.
    for (int i = 0; i < 400; ++i) script += "1 esc\ndump\n";
    r = RunSim(script);
    ASSERT_EQ(r.status, 0) << r.err;
    // The frame that lands shows her on the ground, unpaused; the next frame pauses.
    bool paused = false;
    for (size_t i = 0; i + 1 < r.dumps.size(); ++i) {
        if (r.dumps[i]["heroAirborne"] == 1) {
            EXPECT_EQ(r.dumps[i]["menuState"], 0);
            ++airFrames;
            continue;
        }
        EXPECT_EQ(r.dumps[i]["menuState"], 0);
        EXPECT_EQ(r.dumps[i + 1]["menuState"], 1);
        paused = true;
        break;
    }
    EXPECT_TRUE(paused);
    EXPECT_GT(airFrames, 10);
}
