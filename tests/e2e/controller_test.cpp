// End to end: a game controller plugged in and out while the real program plays in a real
// window on a private X server. The controller is SDL's virtual one, plugged in, pressed and
// unplugged inside the game's process through the window backend's test hook (TESS_TEST_PAD, a
// file of commands); the keyboard is typed by xdotool; what the heroine does is read from the
// state dumps the game writes through the same hook. Every wait polls with a generous limit.
#include <gtest/gtest.h>
#include <signal.h>


#include <fstream>
#include <functional>
#include <iostream>
#include <nlohmann/json.hpp>
#include <thread>

#include "game_dirs.h"
#include "processes.h"
#include "sim_run.h"
#include "x_display.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using nlohmann::json;

namespace {

constexpr auto kStartLimit = 120s;  // start-up and the loading screen, on a loaded machine
constexpr auto kStepLimit = 60s;    // any other change the test waits for
constexpr auto kPollPause = 50ms;
constexpr int kWalked = 16;          // pixels of the heroine's way that count as walking
constexpr int kPadLeftBit = 0x0002;

// Her place in the map: the view follows her, so her place on the screen alone may stay put.
double WorldX(const json& s) { return s["heroX"].get<double>() + s["cameraX"].get<double>(); }

class ControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!StartXDisplay(x_, 640, 480, why)) GTEST_SKIP() << "no X server: " << why;
        dir_ = FreshDataDir();
        commands_ = dir_ / "pad-commands";
        std::ofstream(commands_).close();
    }

    void TearDown() override {
        if (game_ > 0 && !ended_) StopChild(game_);
        StopXDisplay(x_);
        if (dir_.empty()) return;
        if (HasFailure()) {
            std::string log = Slurp(dir_ / "game.log");
            if (log.size() > 2000) log = "..." + log.substr(log.size() - 2000);
            std::cout << "[ kept    ] " << dir_.string() << "\ngame.log:\n" << log << "\n";
        } else {
            fs::remove_all(dir_);
        }
    }

    void StartGame() {
        std::vector<std::string> env = GameEnvironment(x_, dir_);
        env.push_back("TESS_TEST_PAD=" + commands_.string());
        game_ = SpawnLogged(GameCommand(dir_), env, dir_, dir_ / "game.log");
        ASSERT_GT(game_, 0) << "the game cannot be started";
    }

    bool GameEnded() {
        if (!ended_ && game_ > 0) ended_ = WaitChild(game_, 0ms, status_);
        return ended_;
    }

    // One line to the hook, appended in a single write.
    void Command(const std::string& line) {
        std::ofstream out(commands_, std::ios::app);
        out << line << '\n';
        out.close();
        ASSERT_TRUE(out) << "cannot write to " << commands_;
    }

    // The game's state at its next frame.
    void Dump(json& state) {
        fs::path file = dir_ / ("dump-" + std::to_string(++dumps_) + ".json");
        ASSERT_NO_FATAL_FAILURE(Command("dump " + file.string()));
        auto deadline = Clock::now() + kStepLimit;
        while (!fs::exists(file)) {
            ASSERT_FALSE(GameEnded()) << "the game ended (status " << status_ << ") before dumping";
            ASSERT_LT(Clock::now(), deadline) << "no dump within the limit";
            std::this_thread::sleep_for(kPollPause);
        }
        state = json::parse(Slurp(file));
        fs::remove(file);
    }

    // Dumps until `seen` holds for the state, which is then `state`.
    void WaitFor(const std::string& what, const std::function<bool(const json&)>& seen, json& state,
                 Clock::duration limit = kStepLimit) {
        auto start = Clock::now(), deadline = start + limit;
        for (;;) {
            ASSERT_NO_FATAL_FAILURE(Dump(state));
            if (seen(state)) {
                std::cout << "[ seen    ] " << what << " after "
                          << std::chrono::duration_cast<milliseconds>(Clock::now() - start).count() << " ms\n";
                return;
            }
            ASSERT_LT(Clock::now(), deadline) << "did not see " << what << "; last state: " << state.dump();
            std::this_thread::sleep_for(kPollPause);
        }
    }

    void Focus() {
        auto deadline = Clock::now() + kStepLimit;
        while (!XDoTool(x_, {"search", "--name", "^Tessaveril$", "windowfocus"})) {
            ASSERT_LT(Clock::now(), deadline) << "xdotool cannot focus the window";
            std::this_thread::sleep_for(kPollPause);
        }
    }

    void PressKey(const std::string& key) {
        ASSERT_TRUE(XDoTool(x_, {"keydown", key, "sleep", "0.2", "keyup", key})) << "xdotool cannot type " << key;
    }

    // Through the title with the keyboard (the splash, GAME MODE, slot 1, NORMAL) into play,
    // until she stands on the ground.
    void NewGameOnTheGround(json& state) {
        ASSERT_NO_FATAL_FAILURE(WaitFor(
            "the title", [](const json& s) { return s["screen"] == "title"; }, state, kStartLimit));
        ASSERT_NO_FATAL_FAILURE(Focus());
        ASSERT_NO_FATAL_FAILURE(WaitFor(
            "the title left with x",
            [&](const json& s) {
                if (s["screen"] != "title") return true;
                PressKey("x");
                return false;
            },
            state));
        ASSERT_NO_FATAL_FAILURE(OnTheGround(state));
    }

    // Play, on the ground, not paused, in two dumps in a row.
    void OnTheGround(json& state) {
        int calm = 0;
        ASSERT_NO_FATAL_FAILURE(WaitFor(
            "the heroine standing in play",
            [&](const json& s) {
                bool still = s["screen"] == "play" && s["heroAirborne"] == 0 && s["menuState"] == 0;
                calm = still ? calm + 1 : 0;
                return calm >= 2;
            },
            state));
    }

    // The controller's bottom button: she leaves the ground, then lands again.
    void JumpWithButtonA(json& state) {
        ASSERT_NO_FATAL_FAILURE(Command("press a"));
        ASSERT_NO_FATAL_FAILURE(WaitFor(
            "a jump on the controller's A", [](const json& s) { return s["heroAirborne"] != 0; }, state));
        ASSERT_NO_FATAL_FAILURE(Command("release a"));
        ASSERT_NO_FATAL_FAILURE(OnTheGround(state));
    }

    // The controller's Start: the pause menu opens; A on its first entry closes it.
    void PauseWithStart(json& state) {
        ASSERT_NO_FATAL_FAILURE(Command("press start"));
        ASSERT_NO_FATAL_FAILURE(WaitFor(
            "the pause menu on the controller's Start", [](const json& s) { return s["menuState"] == 1; }, state));
        ASSERT_NO_FATAL_FAILURE(Command("release start"));
        ASSERT_NO_FATAL_FAILURE(Command("press a"));
        ASSERT_NO_FATAL_FAILURE(WaitFor(
            "the pause menu closed with A", [](const json& s) { return s["menuState"] == 0; }, state));
        ASSERT_NO_FATAL_FAILURE(Command("release a"));
        ASSERT_NO_FATAL_FAILURE(OnTheGround(state));
    }

    XDisplay x_;
    fs::path dir_, commands_;
    pid_t game_ = -1;
    bool ended_ = false;
    int status_ = -1;
    int dumps_ = 0;
};

TEST_F(ControllerTest, PluggedInDuringPlayJumpsAndPausesUnpluggedLeavesTheKeyboardAndWorksAgain) {
    ASSERT_NO_FATAL_FAILURE(StartGame());
    json state;
    ASSERT_NO_FATAL_FAILURE(NewGameOnTheGround(state));

    // Lines the hook does not know are passed over.
    for (const char* line : {"wiggle", "press", "press nosuchbutton", "attach now", "dump"})
        ASSERT_NO_FATAL_FAILURE(Command(line));
    // Plugged in during play.
    ASSERT_NO_FATAL_FAILURE(Command("attach"));
    ASSERT_NO_FATAL_FAILURE(JumpWithButtonA(state));
    ASSERT_NO_FATAL_FAILURE(PauseWithStart(state));

    // Unplugged while its pad holds left: she walks, then nothing stays held.
    double x0 = WorldX(state);
    ASSERT_NO_FATAL_FAILURE(Command("press dpleft"));
    ASSERT_NO_FATAL_FAILURE(WaitFor(
        "a walk on the controller's pad", [&](const json& s) { return WorldX(s) <= x0 - kWalked; }, state));
    ASSERT_NO_FATAL_FAILURE(Command("detach"));
    ASSERT_NO_FATAL_FAILURE(WaitFor(
        "left let go once the controller is unplugged",
        [](const json& s) { return (s["padHeld"].get<int>() & kPadLeftBit) == 0; }, state));
    // A press while nothing is plugged in goes nowhere.
    ASSERT_NO_FATAL_FAILURE(Command("press a"));
    ASSERT_NO_FATAL_FAILURE(Command("release a"));

    // The keyboard still works: Right walks her back.
    ASSERT_NO_FATAL_FAILURE(Focus());
    ASSERT_TRUE(XDoTool(x_, {"keydown", "Right"}));
    x0 = WorldX(state);
    WaitFor(
        "a walk on the keyboard's Right", [&](const json& s) { return WorldX(s) >= x0 + kWalked; }, state);
    XDoTool(x_, {"keyup", "Right"});
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NO_FATAL_FAILURE(OnTheGround(state));

    // Plugged in again: it works again.
    ASSERT_NO_FATAL_FAILURE(Command("attach"));
    ASSERT_NO_FATAL_FAILURE(JumpWithButtonA(state));
    ASSERT_NO_FATAL_FAILURE(PauseWithStart(state));

    ASSERT_EQ(kill(game_, SIGTERM), 0);
    ended_ = WaitChild(game_, kStepLimit, status_);
    ASSERT_TRUE(ended_) << "the game is still running";
    EXPECT_EQ(status_, 0);
}

}  // namespace
