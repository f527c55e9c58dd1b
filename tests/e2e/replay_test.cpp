// The window's own pixels: a script played by `tessaveril --replay` in a real window on a large
// desktop draws, shot for shot, the very pictures the headless runner draws, and leaves the same
// saves; and the window shows frames at the display's pace while the game keeps its own.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include "game_dirs.h"
#include "processes.h"
#include "sim_run.h"
#include "x_display.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr int kDesktopWidth = 1920, kDesktopHeight = 1080;
constexpr auto kRunLimit = 180s;  // start-up and a short scripted game, on a loaded machine

// Four rounds of a walk, a jump and strikes.
std::string Fight() {
    std::string rounds;
    for (int i = 0; i < 4; ++i) rounds += "30 right\n20 right x\n20 right z\n20 z\n";
    return rounds;
}

// Through the title into a new game, set down among monsters on the first map, a few jumps and
// strikes, and the pause menu.
const std::string kScript = "wait title\n30 -\nshot title.png\ndump\n" + StartNewGame() +
                            "1 -\nset cameraX 3300\n60 -\n" + Fight() + R"(shot play.png
dump
30 -
1 esc
40 -
shot menu.png
dump
1 z
60 right
)";

// The dumps a run printed, without what depends on the sound device (which music and effects a
// real mixer reports as playing).
std::vector<nlohmann::json> Dumps(const std::string& out) {
    std::vector<nlohmann::json> dumps;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] != '{') continue;
        nlohmann::json d = nlohmann::json::parse(line);
        d.erase("music");
        d.erase("sounds");
        dumps.push_back(d);
    }
    return dumps;
}

class Replay : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!StartXDisplay(x_, kDesktopWidth, kDesktopHeight, why)) GTEST_SKIP() << "no X server: " << why;
    }
    void TearDown() override {
        StopXDisplay(x_);
        for (const fs::path& d : dirs_) {
            if (HasFailure()) {
                std::cout << "[ kept    ] " << d.string() << "\n";
            } else {
                fs::remove_all(d);
            }
        }
    }

    fs::path Dir(const std::string& script) {
        fs::path d = FreshDataDir();
        dirs_.push_back(d);
        std::ofstream(d / "script.txt") << script;
        return d;
    }

    Ended RunWindow(const fs::path& dir, std::vector<std::string> env = {}) {
        std::vector<std::string> all = GameEnvironment(x_, dir);
        all.insert(all.end(), env.begin(), env.end());
        return RunToEnd(GameCommand(dir, {"--replay", "script.txt"}), all, dir, kRunLimit);
    }

    XDisplay x_;
    std::vector<fs::path> dirs_;
};

TEST_F(Replay, WindowDrawsWhatTheRunnerDraws) {
    fs::path window = Dir(kScript);
    SimResult sim = RunSim(kScript);
    dirs_.push_back(sim.dir);
    fs::path headless = sim.dir;
    ASSERT_EQ(sim.status, 0) << sim.err;
    Ended game = RunWindow(window);
    ASSERT_EQ(game.status, 0) << game.err;

    // The script shows what it means to: the title, a fight with its damage numbers, the menu.
    std::vector<nlohmann::json> simDumps = Dumps(sim.out), gameDumps = Dumps(game.out);
    ASSERT_EQ(simDumps.size(), 3u);
    EXPECT_EQ(simDumps[0]["screen"], "title");
    EXPECT_EQ(simDumps[1]["screen"], "play");
    EXPECT_FALSE(simDumps[1]["monsters"].empty());
    EXPECT_FALSE(simDumps[1]["monsterPops"].empty()) << "no damage number in the play picture";
    EXPECT_EQ(simDumps[2]["menuState"], 1);
    EXPECT_EQ(gameDumps, simDumps);

    for (const char* shot : {"title.png", "play.png", "menu.png"}) {
        std::string drawn = Slurp(window / shot);
        EXPECT_FALSE(drawn.empty()) << shot << " not written in the window";
        EXPECT_TRUE(drawn == Slurp(headless / shot)) << shot << " differs from the runner's";
    }
    for (const char* save : {"file1.dat", "start1.dat", "sys.dat"}) {
        EXPECT_EQ(Slurp(window / "savedata" / save), Slurp(headless / "savedata" / save)) << save;
    }
}

// How a player reports a fault: a session played with keys in the window and recorded plays
// back in the runner, from the same saves, to the very same game.
TEST_F(Replay, RecordedSessionPlaysBackToTheSameGame) {
    fs::path window = Dir("");
    fs::path commands = window / "hook-commands";
    std::ofstream(commands).close();
    std::vector<std::string> env = GameEnvironment(x_, window);
    env.push_back("TESS_TEST_PAD=" + commands.string());
    int log = open((window / "game.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    pid_t game = Spawn(GameCommand(window, {"--record", "session.txt"}), env, window, log, log);
    close(log);
    ASSERT_GT(game, 0);
    auto deadline = Clock::now() + kRunLimit;
    while (!XDoTool(x_, {"search", "--name", "^Tessaveril$", "windowfocus"})) {
        int status;
        ASSERT_FALSE(WaitChild(game, 0ms, status)) << "the game ended: " << Slurp(window / "game.log");
        ASSERT_LT(Clock::now(), deadline) << "no window";
        std::this_thread::sleep_for(200ms);
    }
    // Splash, GAME MODE, slot 1, NORMAL: x until the recording holds four presses the game read
    // (the loading screen reads none); then the caption, a walk and a jump.
    auto pressesRead = [&] {
        std::istringstream lines(Slurp(window / "session.txt"));
        int n = 0;
        for (std::string line; std::getline(lines, line);) n += line.size() > 2 && line.substr(line.size() - 2) == " x";
        return n;
    };
    while (pressesRead() < 4) {
        ASSERT_LT(Clock::now(), deadline) << "the title read no key";
        ASSERT_TRUE(XDoTool(x_, {"keydown", "x", "sleep", "0.2", "keyup", "x", "sleep", "0.4"}));
    }
    // Past the caption into play, as the game's state says through the test hook.
    int status = -1;
    for (bool inPlay = false; !inPlay;) {
        std::string why;
        std::string state = HookDump(
            commands, window / "state.json", [&] { return !WaitChild(game, 0ms, status); }, 60s, why);
        ASSERT_FALSE(state.empty()) << why << ": " << Slurp(window / "game.log");
        inPlay = nlohmann::json::parse(state)["screen"] == "play";
        ASSERT_LT(Clock::now(), deadline) << "no play";
        if (!inPlay) std::this_thread::sleep_for(200ms);
    }
    ASSERT_TRUE(XDoTool(x_, {"keydown", "Right", "sleep", "1", "keydown", "x", "sleep", "0.3", "keyup", "x", "sleep",
                             "0.5", "keyup", "Right", "sleep", "0.5"}));
    kill(game, SIGTERM);  // a quit request: play is saved
    ASSERT_TRUE(WaitChild(game, 60s, status));
    ASSERT_EQ(status, 0) << Slurp(window / "game.log");

    std::string session = Slurp(window / "session.txt");
    SimResult sim = RunSim(session);
    dirs_.push_back(sim.dir);
    ASSERT_EQ(sim.status, 0) << sim.err;
    fs::path fresh = fs::absolute(Env("TESS_DATA_DIR", TESS_DATA_PATH)) / "savedata";
    EXPECT_NE(Slurp(window / "savedata" / "start1.dat"), Slurp(fresh / "start1.dat"))
        << "no game was played and saved:\n" << session;
    for (const char* save : {"file1.dat", "start1.dat", "sys.dat"}) {
        EXPECT_EQ(Slurp(sim.dir / "savedata" / save), Slurp(window / "savedata" / save)) << save << "\n" << session;
    }
}

// Each second of the frame statistics: game frames and shown frames per second.
struct Second {
    double game = 0, shown = 0;
};

std::vector<Second> Seconds(const std::string& err) {
    std::vector<Second> seconds;
    std::istringstream lines(err);
    for (std::string line; std::getline(lines, line);) {
        Second s;
        long gameFrames = 0, shownFrames = 0;
        double wall = 0;
        if (std::sscanf(line.c_str(), "frame stats second: %lf s, game %ld frames %lf fps", &wall, &gameFrames,
                        &s.game) != 3)
            continue;
        std::size_t at = line.find("; shown ");
        if (at == std::string::npos || std::sscanf(line.c_str() + at, "; shown %ld frames %lf fps", &shownFrames, &s.shown) != 2)
            continue;
        seconds.push_back(s);
    }
    return seconds;
}

// The figures belong to the benchmarks and the pacing tool (tools/window_pacing.sh); this holds
// only the shape, which no load of the machine changes: no second shows more frames than the
// display refreshes (60 on this server, and a machine's load only lowers it), and while the
// display lags, held back by the test hook for seconds, the game's frames go on.
TEST_F(Replay, FramesAreShownAtTheDisplaysPaceWhileTheGameKeepsItsOwn) {
    // Sixteen seconds of play: the display is held back for five of them, with shown seconds
    // before and after.
    fs::path dir = Dir(StartNewGame() + "1600 right\n1600 left\n");
    fs::path commands = dir / "pad-commands", dumped = dir / "play.json";
    std::ofstream(commands).close();
    std::vector<std::string> env = GameEnvironment(x_, dir);
    env.insert(env.end(), {"TESS_FRAME_STATS=1", "TESS_TEST_PAD=" + commands.string()});
    int out = open((dir / "out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    int err = open((dir / "err.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    pid_t game = Spawn(GameCommand(dir, {"--replay", "script.txt"}), env, dir, out, err);
    close(out);
    close(err);
    ASSERT_GT(game, 0);

    // In play (a dump through the hook says so), the main thread is held for five seconds.
    auto deadline = Clock::now() + kRunLimit;
    int status = -1;
    for (bool inPlay = false; !inPlay;) {
        std::ofstream(commands, std::ios::app) << "dump " << dumped.string() << "\n";
        while (!fs::exists(dumped)) {
            ASSERT_FALSE(WaitChild(game, 0ms, status)) << "the game ended before play: " << Slurp(dir / "err.txt");
            ASSERT_LT(Clock::now(), deadline) << "no play";
            std::this_thread::sleep_for(50ms);
        }
        inPlay = nlohmann::json::parse(Slurp(dumped))["screen"] == "play";
        fs::remove(dumped);
    }
    std::ofstream(commands, std::ios::app) << "hold 5000\n";
    bool ended = WaitChild(game, kRunLimit, status);
    if (!ended) StopChild(game);
    ASSERT_TRUE(ended) << "the replay did not end";
    std::string log = Slurp(dir / "err.txt");
    ASSERT_EQ(status, 0) << log;

    std::vector<Second> seconds = Seconds(log);
    bool lagging = false;
    double shown = 0;
    for (const Second& s : seconds) {
        EXPECT_LE(s.shown, 63) << "more frames shown in a second than the display refreshes\n" << log;
        shown += s.shown;
        lagging = lagging || (s.shown == 0 && s.game > 0);
    }
    EXPECT_GT(shown, 0) << "no frame was shown\n" << log;
    EXPECT_TRUE(lagging) << "no second where the game drew on while the display showed nothing\n" << log;
}

}  // namespace
