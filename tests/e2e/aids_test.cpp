// End to end: the play aids by their real keys in a real window. Tab held runs the game
// faster, and the same game results (the journal says so at the end). Stopped with P, the game
// stands still between two frames; . runs one frame, a tap of Backspace goes back one, F5 and
// F9 keep and load a state, each giving exactly the state seen at that frame before; held,
// Backspace goes back through play. The session's journal, the run it shares, then replays to
// exactly the state the player last saw, and says which aids it used; so does its recording
// (--record), played from the same saves.
#include <gtest/gtest.h>
#include <signal.h>

#include <map>
#include <nlohmann/json.hpp>
#include <thread>

#include "game_dirs.h"
#include "hooked_game.h"
#include "processes.h"
#include "sim_run.h"
#include "x_display.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The dump without what a real sound device decides.
json WithoutSound(json d) {
    d.erase("music");
    d.erase("sounds");
    return d;
}

class Aids : public HookedGame {
protected:
    void SetUp() override {
        dir_ = FreshDataDir();
        MakeHook(dir_);
    }

    void TearDown() override {
        if (game_ > 0 && !ended_) StopChild(game_);
        if (xStarted_) StopXDisplay(x_);
        if (HasFailure()) std::cout << "[ kept    ] " << dir_.string() << "\ngame.log:\n" << Slurp(dir_ / "game.log") << "\n";
        else fs::remove_all(dir_);
    }

    // The state once the clock has stopped: the same frame in two dumps in a row.
    void Stopped(json& state) {
        long long last = -1;
        ASSERT_NO_FATAL_FAILURE(WaitFor(
            "the clock stopped",
            [&](const json& s) {
                long long f = s["frameCount"].get<long long>();
                bool same = f == last;
                last = f;
                return same;
            },
            state));
    }

    // A key pressed while the clock is stopped, and the state the frame boundary then holds.
    void PressStopped(const std::string& key, long long frameCount, json& state) {
        ASSERT_NO_FATAL_FAILURE(PressKey(key));
        ASSERT_NO_FATAL_FAILURE(WaitFor(
            key + " to reach frame " + std::to_string(frameCount),
            [&](const json& s) { return s["frameCount"].get<long long>() == frameCount; }, state));
    }

    fs::path dir_;
    bool xStarted_ = false;
};

TEST_F(Aids, KeysGoBackToTheStatesSeenAndTheJournalEndsThere) {
    std::string why;
    if (!StartXDisplay(x_, 640, 480, why)) GTEST_SKIP() << "no X server: " << why;
    xStarted_ = true;
    std::vector<std::string> env = GameEnvironment(x_, dir_);
    env.push_back("XDG_STATE_HOME=" + (dir_ / "state").string());
    env.push_back(HookVariable());
    game_ = SpawnLogged(GameCommand(dir_, {"--record", (dir_ / "session.txt").string()}), env, dir_, dir_ / "game.log");
    ASSERT_GT(game_, 0);
    json state;
    ASSERT_NO_FATAL_FAILURE(NewGameOnTheGround(state));

    // A walk, part of it fast forward (Tab), then the clock stopped.
    ASSERT_TRUE(XDoTool(x_, {"keydown", "Right", "sleep", "0.5", "keydown", "Tab", "sleep", "0.5", "keyup", "Tab",
                             "keyup", "Right"}));
    ASSERT_NO_FATAL_FAILURE(PressKey("p"));
    ASSERT_NO_FATAL_FAILURE(Stopped(state));
    const long long f0 = state["frameCount"];
    std::map<long long, json> seen{{f0, state}};

    // Frame by frame with . (Right held on the last ones), then back one with Backspace.
    for (long long f = f0 + 1; f <= f0 + 3; ++f) {
        ASSERT_NO_FATAL_FAILURE(PressStopped("period", f, state));
        seen[f] = state;
    }
    ASSERT_TRUE(XDoTool(x_, {"keydown", "Right", "key", "period", "keyup", "Right"}));
    ASSERT_NO_FATAL_FAILURE(WaitFor("a frame with Right held",
                                    [&](const json& s) { return s["frameCount"].get<long long>() == f0 + 4; }, state));
    EXPECT_EQ(state["padHeld"].get<int>() & 0x4, 0x4);
    seen[f0 + 4] = state;
    ASSERT_NO_FATAL_FAILURE(PressStopped("BackSpace", f0 + 3, state));
    EXPECT_EQ(WithoutSound(state), WithoutSound(seen[f0 + 3]));

    // Played on, then Backspace held: play goes back, past where the clock was stopped.
    ASSERT_NO_FATAL_FAILURE(PressKey("p"));
    ASSERT_TRUE(XDoTool(x_, {"keydown", "Left", "sleep", "0.5", "keyup", "Left", "keydown", "BackSpace", "sleep", "2",
                             "keyup", "BackSpace", "key", "p"}));
    ASSERT_NO_FATAL_FAILURE(Stopped(state));
    EXPECT_LT(state["frameCount"].get<long long>(), f0);

    // F5 keeps the state, . moves on, F9 loads it again.
    const long long f1 = state["frameCount"];
    const json kept = state;
    ASSERT_NO_FATAL_FAILURE(PressKey("F5"));
    ASSERT_NO_FATAL_FAILURE(PressStopped("period", f1 + 1, state));
    ASSERT_NO_FATAL_FAILURE(PressStopped("F9", f1, state));
    EXPECT_EQ(WithoutSound(state), WithoutSound(kept));
    EXPECT_NE(Slurp(dir_ / "game.log").find("state of slot 1 loaded"), std::string::npos);

    // Ended the normal way: the run of the session replays to the state the player last saw.
    json last = state;
    ASSERT_EQ(kill(game_, SIGTERM), 0);
    ASSERT_TRUE(WaitChild(game_, kStepLimit, status_));
    ended_ = true;
    EXPECT_EQ(status_, 0);
    std::string run = Slurp(dir_ / "state" / "tessaveril" / "last-session.run");
    std::string mark = run.substr(run.find('\n', run.find('\n') + 1) + 1, run.find("\nfile ") - run.find('\n', run.find('\n') + 1) - 1);
    EXPECT_EQ(mark.rfind("aids rewind ", 0), 0u) << mark;
    EXPECT_NE(mark.find(" loads 1 fast 1 pauses "), std::string::npos) << mark;
    // The journal, a run on its own files; the recording, a script on the saves the session
    // started from (the data set's, as a fresh folder has them).
    for (const auto& [name, bytes] : {std::pair{"session.run", run}, std::pair{"session.txt", Slurp(dir_ / "session.txt") + "dump\n"}}) {
        fs::path simDir = FreshDataDir();
        std::ofstream(simDir / name) << bytes;
        ToolResult replayed = RunTool({"sh", "-c", "cd '" + simDir.string() + "' && '" + Env("TESS_SIM", TESS_SIM_PATH) +
                                                      "' " + name}, {});
        ASSERT_EQ(replayed.status, 0) << name << ": " << replayed.out;
        std::size_t end = replayed.out.find_last_not_of('\n');
        json ending = json::parse(replayed.out.substr(replayed.out.rfind('\n', end) + 1));
        fs::remove_all(simDir);
        EXPECT_EQ(WithoutSound(ending), WithoutSound(last)) << name;
    }
}

}  // namespace
