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
#include "hooked_game.h"
#include "processes.h"
#include "sim_run.h"
#include "x_display.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using nlohmann::json;

namespace {

constexpr int kWalked = 16;          // pixels of the heroine's way that count as walking
constexpr int kPadLeftBit = 0x0002;

// Her place in the map: the view follows her, so her place on the screen alone may stay put.
double WorldX(const json& s) { return s["heroX"].get<double>() + s["cameraX"].get<double>(); }

class ControllerTest : public HookedWindowTest {
protected:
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
