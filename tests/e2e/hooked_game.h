// A test fixture's part that runs the real program in a window and reads the game's state
// through the window backend's test hook (TESS_TEST_PAD, a file of commands the game reads).
// Every wait polls with a generous limit: nothing is timed.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "game_dirs.h"
#include "processes.h"
#include "sim_run.h"
#include "x_display.h"

inline constexpr milliseconds kStartLimit{120000};  // start-up and the loading screen, on a loaded machine
inline constexpr milliseconds kStepLimit{60000};   // any other change a test waits for
inline constexpr milliseconds kPollPause{50};

class HookedGame : public ::testing::Test {
protected:

    // The hook's command file in the fresh folder `dir`, and the variable that turns it on.
    void MakeHook(const std::filesystem::path& dir) {
        commands_ = dir / "hook-commands";
        std::ofstream(commands_).close();
    }
    std::string HookVariable() const { return "TESS_TEST_PAD=" + commands_.string(); }

    bool GameEnded() {
        if (!ended_ && game_ > 0) ended_ = WaitChild(game_, milliseconds(0), status_);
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
    void Dump(nlohmann::json& state) {
        std::filesystem::path file = commands_.parent_path() / ("dump-" + std::to_string(++dumps_) + ".json");
        std::string why;
        std::string text = HookDump(commands_, file, [this] { return !GameEnded(); }, kStepLimit, why);
        ASSERT_FALSE(text.empty()) << why << " (status " << status_ << ")";
        state = nlohmann::json::parse(text);
    }

    // Dumps until `seen` holds for the state, which is then `state`.
    void WaitFor(const std::string& what, const std::function<bool(const nlohmann::json&)>& seen,
                 nlohmann::json& state, Clock::duration limit = kStepLimit) {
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

    // Play, on the ground, not paused, in two dumps in a row.
    void OnTheGround(nlohmann::json& state) {
        int calm = 0;
        ASSERT_NO_FATAL_FAILURE(WaitFor(
            "the heroine standing in play",
            [&](const nlohmann::json& s) {
                bool still = s["screen"] == "play" && s["heroAirborne"] == 0 && s["menuState"] == 0;
                calm = still ? calm + 1 : 0;
                return calm >= 2;
            },
            state));
    }

    // Keys go to the game's window, as they would after a click on it. Tried again for a while:
    // a window that is being remapped refuses the focus for a moment.
    void Focus() {
        auto deadline = Clock::now() + kStepLimit;
        while (!XDoTool(x_, {"search", "--name", "^Tessaveril$", "windowfocus"})) {
            ASSERT_LT(Clock::now(), deadline) << "xdotool cannot focus the window";
            std::this_thread::sleep_for(kPollPause);
        }
    }

    // Holds a key (xdotool's name) long enough for a frame to read it, and lets go.
    void PressKey(const std::string& key) {
        ASSERT_TRUE(XDoTool(x_, {"keydown", key, "sleep", "0.2", "keyup", key})) << "xdotool cannot type " << key;
    }

    // Through the title with the keyboard (the splash, GAME MODE, the first slot, NORMAL, the
    // difficulty the menu offers first) into play, until she stands on the ground: x until the
    // game has left the title, so that a tap the game's frames miss on a busy machine is typed
    // again.
    void NewGameOnTheGround(nlohmann::json& state) {
        ASSERT_NO_FATAL_FAILURE(WaitFor(
            "the title", [](const nlohmann::json& s) { return s["screen"] == "title"; }, state, kStartLimit));
        ASSERT_NO_FATAL_FAILURE(Focus());
        ASSERT_NO_FATAL_FAILURE(WaitFor(
            "the title left with x",
            [&](const nlohmann::json& s) {
                if (s["screen"] != "title") return true;
                PressKey("x");
                return false;
            },
            state));
        ASSERT_NO_FATAL_FAILURE(OnTheGround(state));
    }

    XDisplay x_;
    std::filesystem::path commands_;
    pid_t game_ = -1;
    bool ended_ = false;
    int status_ = -1;
    int dumps_ = 0;
};

// A hooked game in a window of 640 x 480 on a private X server, in a fresh folder (kept, with the
// game's log shown, when the test fails).
class HookedWindowTest : public HookedGame {
protected:
    void SetUp() override {
        std::string why;
        if (!StartXDisplay(x_, 640, 480, why)) GTEST_SKIP() << "no X server: " << why;
        dir_ = FreshDataDir();
        MakeHook(dir_);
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
            std::filesystem::remove_all(dir_);
        }
    }

    // The game started on the display with the hook; `env` replaces the entries of the game's
    // environment it names.
    void StartGame(const std::vector<std::string>& env = {}, const std::vector<std::string>& args = {}) {
        std::vector<std::string> all = GameEnvironment(x_, dir_);
        for (const std::string& e : env) {
            std::string name = e.substr(0, e.find('=') + 1);
            std::erase_if(all, [&](const std::string& old) { return old.rfind(name, 0) == 0; });
        }
        all.insert(all.end(), env.begin(), env.end());
        all.push_back(HookVariable());
        game_ = SpawnLogged(GameCommand(dir_, args), all, dir_, dir_ / "game.log");
        ended_ = false;
        ASSERT_GT(game_, 0) << "the game cannot be started";
    }

    std::filesystem::path dir_;
};
