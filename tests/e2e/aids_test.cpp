// End to end: the play aids by their real keys in a real window. Tab held runs the game
// faster, and the same game results (the journal says so at the end). Stopped with P, the game
// stands still between two frames; . runs one frame, a tap of Backspace goes back one, F5 and
// F9 keep and load a state, each giving exactly the state seen at that frame before; held,
// Backspace goes back through play. The session's journal, the run it shares, then replays to
// exactly the state the player last saw, and says which aids it used; so does its recording
// (--record), played from the same saves. What the aids say (the marker of the stopped clock,
// F5's caption) is on the picture shown, never in the game's own.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstring>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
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

class Aids : public HookedWindowTest {
protected:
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

    // The game in a window of the display's 640 x 480, keeping its journal in dir_, into play.
    void StartIntoPlay(json& state, const std::vector<std::string>& args = {}) {
        std::vector<std::string> env = GameEnvironment(x_, dir_);
        env.push_back("XDG_STATE_HOME=" + (dir_ / "state").string());
        env.push_back(HookVariable());
        game_ = SpawnLogged(GameCommand(dir_, args), env, dir_, dir_ / "game.log");
        ASSERT_GT(game_, 0);
        ASSERT_NO_FATAL_FAILURE(NewGameOnTheGround(state));
    }

    // What the screen shows of the game now.
    Image Shown() {
        WindowGeometry window;
        std::string why;
        Image screen;
        if (FindWindow(x_, "Tessaveril", window)) screen = Screenshot(x_, why);
        EXPECT_TRUE(why.empty()) << why;
        return screen.Empty() ? Image{} : GamePicture(screen, window);
    }

    // The game's own picture, by the screenshot key (F12): the new file, once it reads whole.
    void GameShot(Image& shot) {
        fs::path folder = dir_ / "share/tessaveril/screenshots";
        auto files = [&folder] {
            std::set<fs::path> all;
            if (fs::exists(folder))
                for (const auto& e : fs::directory_iterator(folder)) all.insert(e.path());
            return all;
        };
        std::set<fs::path> before = files();
        ASSERT_NO_FATAL_FAILURE(PressKey("F12"));
        auto deadline = Clock::now() + kStepLimit;
        for (;;) {
            for (const fs::path& p : files())
                if (!before.count(p) && !(shot = ReadPng(p)).Empty()) return;
            ASSERT_LT(Clock::now(), deadline) << "no screenshot in " << folder;
            std::this_thread::sleep_for(kPollPause);
        }
    }
};

// The pixels of a part of two pictures (x, y, w, h) that differ more than a little.
int Differing(const Image& a, const Image& b, int x, int y, int w, int h) {
    int n = 0;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) {
            const Rgb &p = a.At(i, j), &q = b.At(i, j);
            n += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 12;
        }
    return n;
}

TEST_F(Aids, KeysGoBackToTheStatesSeenAndTheJournalEndsThere) {
    json state;
    ASSERT_NO_FATAL_FAILURE(StartIntoPlay(state, {"--record", (dir_ / "session.txt").string()}));
    if (IsSkipped()) return;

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

// The clock stopped, F5: its caption is on the screen over the game's picture, beside the
// stopped clock's marker, and goes again after a moment; the game's own picture (the screenshot
// key's) is the same before and after, with neither in it.
TEST_F(Aids, NotesAreOnThePictureShownNeverInTheGames) {
    json state;
    ASSERT_NO_FATAL_FAILURE(StartIntoPlay(state));
    if (IsSkipped()) return;
    ASSERT_NO_FATAL_FAILURE(PressKey("p"));
    ASSERT_NO_FATAL_FAILURE(Stopped(state));
    Image before, after;
    ASSERT_NO_FATAL_FAILURE(GameShot(before));
    ASSERT_EQ(before.width, 640);

    // Their places: below the heads-up display, the caption in the middle, the marker on the right.
    struct Part {
        int x, y, w, h;
    } caption{240, 62, 160, 24}, marker{500, 62, 128, 40}, play{0, 120, 640, 360};
    auto differs = [](const Image& a, const Image& b, Part p) { return Differing(a, b, p.x, p.y, p.w, p.h); };
    ASSERT_NO_FATAL_FAILURE(PressKey("F5"));
    auto deadline = Clock::now() + kStepLimit;
    Image shown;
    while ((shown = Shown()).Empty() || differs(shown, before, caption) < 200) {
        ASSERT_LT(Clock::now(), deadline) << "no caption on the screen after F5";
        std::this_thread::sleep_for(kPollPause);
    }
    EXPECT_GT(differs(shown, before, marker), 200) << "no marker of the stopped clock";
    EXPECT_EQ(differs(shown, before, play), 0) << "a note covers the heroine's play";
    EXPECT_NE(Slurp(dir_ / "game.log").find("state kept in slot 1"), std::string::npos);
    ASSERT_NO_FATAL_FAILURE(GameShot(after));
    ASSERT_EQ(after.pixels.size(), before.pixels.size());
    EXPECT_EQ(std::memcmp(after.pixels.data(), before.pixels.data(), before.pixels.size() * sizeof(Rgb)), 0)
        << "the notes are in the game's own picture";

    // The caption goes; the marker stays while the clock is stopped.
    while ((shown = Shown()).Empty() || differs(shown, before, caption) > 0) {
        ASSERT_LT(Clock::now(), deadline) << "the caption stays on the screen";
        std::this_thread::sleep_for(kPollPause);
    }
    EXPECT_GT(differs(shown, before, marker), 200);
}

}  // namespace
