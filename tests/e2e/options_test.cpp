// The options menu in the window, by the real keys (xdotool): opened over play, no frame of the
// game runs and nothing of its state changes until it closes, and the key that closes it does
// not reach the game; a key bound in it moves the heroine, is in the settings file and is still
// bound when the game starts again; the music's volume changes what the mixer plays. The mix is
// written by SDL's disk driver, at its own pace.
#include <gtest/gtest.h>
#include <signal.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>
#include <utility>

#include "game_dirs.h"
#include "hooked_game.h"
#include "processes.h"
#include "sim_run.h"
#include "x_display.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using nlohmann::json;

namespace {

constexpr int kWalked = 16;  // pixels of the heroine's way that count as walking

double WorldX(const json& s) { return s["heroX"].get<double>() + s["cameraX"].get<double>(); }

class OptionsTest : public HookedWindowTest {
protected:
    void StartWithSound() {
        StartGame({"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + Mix().string()}, {"--window"});
    }

    void EndGame() {
        ASSERT_EQ(kill(game_, SIGTERM), 0);
        ended_ = WaitChild(game_, kStepLimit, status_);
        ASSERT_TRUE(ended_) << "the game is still running";
        EXPECT_EQ(status_, 0);
    }

    fs::path Mix() const { return dir_ / "mix.raw"; }

    void Keys(const std::vector<std::string>& keys) {
        for (const std::string& k : keys) {
            ASSERT_TRUE(XDoTool(x_, {"key", k})) << "xdotool cannot type " << k;
            std::this_thread::sleep_for(100ms);
        }
    }

    // The level of the mix the driver writes in the next second, in dB under full scale.
    double NextSecondOfSound() {
        std::uintmax_t from = fs::file_size(Mix());
        std::this_thread::sleep_for(1s);
        std::string bytes = Slurp(Mix()).substr(from & ~std::uintmax_t{3});
        std::vector<std::int16_t> samples(bytes.size() / 2);
        std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
        if (samples.empty()) return -200;
        double sum = 0;
        for (std::int16_t s : samples) sum += double(s) * s;
        return 20 * std::log10(std::max(std::sqrt(sum / samples.size()), 1e-9) / 32768);
    }


    // The game's state stops changing, and a second later is still the same: no frame runs.
    void StandsStill(json& state) {
        json last;
        ASSERT_NO_FATAL_FAILURE(WaitFor(
            "the game standing still", [&](const json& s) { return std::exchange(last, s) == s; }, state));
        std::this_thread::sleep_for(1s);
        json later;
        ASSERT_NO_FATAL_FAILURE(Dump(later));
        EXPECT_EQ(later, state) << "the game ran while the options were open";
    }

    // Holds a key until she has walked right.
    void WalksRightWith(const std::string& key, json& state) {
        ASSERT_NO_FATAL_FAILURE(OnTheGround(state));
        double x0 = WorldX(state);
        ASSERT_TRUE(XDoTool(x_, {"keydown", key}));
        WaitFor("a walk right on " + key, [&](const json& s) { return WorldX(s) >= x0 + kWalked; }, state);
        XDoTool(x_, {"keyup", key});
    }
};

TEST_F(OptionsTest, OpenTheGameWaitsAKeyBoundMovesHerAndIsKeptTheVolumeIsHeard) {
    ASSERT_NO_FATAL_FAILURE(StartWithSound());
    json state;
    ASSERT_NO_FATAL_FAILURE(NewGameOnTheGround(state));

    // Opened by the controller's Back, let go alone; closed by its B.
    ASSERT_NO_FATAL_FAILURE(Command("attach"));
    std::this_thread::sleep_for(500ms);  // plugged in, and opened by the game
    ASSERT_NO_FATAL_FAILURE(Command("press back"));
    std::this_thread::sleep_for(200ms);
    ASSERT_NO_FATAL_FAILURE(Command("release back"));
    ASSERT_NO_FATAL_FAILURE(StandsStill(state));
    ASSERT_NO_FATAL_FAILURE(Command("press b"));
    std::this_thread::sleep_for(200ms);
    ASSERT_NO_FATAL_FAILURE(Command("release b"));
    json still = state;
    ASSERT_NO_FATAL_FAILURE(WaitFor(
        "play going on after B", [&](const json& s) { return s["frameCount"] > still["frameCount"]; }, state));
    ASSERT_NO_FATAL_FAILURE(Command("detach"));

    // Opened by F1: the state stays exactly as it is, frame count and all.
    ASSERT_NO_FATAL_FAILURE(Keys({"F1"}));
    json open2;
    ASSERT_NO_FATAL_FAILURE(StandsStill(open2));

    // Closed with Escape: the game goes on, and its pause menu did not open.
    ASSERT_NO_FATAL_FAILURE(Keys({"Escape"}));
    ASSERT_NO_FATAL_FAILURE(WaitFor(
        "play going on", [&](const json& s) { return s["frameCount"] > open2["frameCount"]; }, state));
    std::this_thread::sleep_for(300ms);
    ASSERT_NO_FATAL_FAILURE(Dump(state));
    EXPECT_EQ(state["menuState"], 0) << "the Escape that closed the options reached the game";
    EXPECT_EQ(state["screen"], "play");

    // L bound to Right: the row of Right, past its three inputs, a new one.
    ASSERT_NO_FATAL_FAILURE(Keys({"F1", "Down", "Right", "Right", "Right", "Return", "l", "Escape"}));
    ASSERT_NO_FATAL_FAILURE(WalksRightWith("l", state));
    std::string settings = Slurp(dir_ / "config/tessaveril/tessaveril.conf");
    EXPECT_NE(settings.find("\nkey_right = Right, Keypad 6, L\n"), std::string::npos) << settings;
    EXPECT_NE(settings.find("# Volumes from 0"), std::string::npos) << "the file keeps its explanations";

    // The music's volume moved down to nothing on the Sound page: the mix goes quiet.
    ASSERT_NO_FATAL_FAILURE(Keys({"F1", "Tab"}));
    double loud = NextSecondOfSound();
    for (int i = 0; i < 20; ++i) ASSERT_NO_FATAL_FAILURE(Keys({"Left"}));
    double quiet = NextSecondOfSound();
    EXPECT_GT(loud, -50) << "the music is not there";
    EXPECT_LT(quiet, -80) << "the music still sounds at volume 0";
    ASSERT_NO_FATAL_FAILURE(Keys({"Right", "Right", "Right", "Right", "Escape"}));
    EXPECT_NE(Slurp(dir_ / "config/tessaveril/tessaveril.conf").find("\nmusic_volume = 20\n"), std::string::npos);
    ASSERT_NO_FATAL_FAILURE(EndGame());

    // Started again: L still walks her right.
    ASSERT_NO_FATAL_FAILURE(StartWithSound());
    ASSERT_NO_FATAL_FAILURE(NewGameOnTheGround(state));
    ASSERT_NO_FATAL_FAILURE(WalksRightWith("l", state));
    ASSERT_NO_FATAL_FAILURE(EndGame());
}

}  // namespace
