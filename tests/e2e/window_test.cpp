// End to end: the real program, build/tessaveril, in a real window on a private X server,
// played with keys typed by xdotool and watched through screenshots. Each test runs the game
// in a fresh copy of the data set. Timing is the wall clock of a shared machine: every wait
// polls for what the player would see, or for the game's state that the window's test hook
// (TESS_TEST_PAD) dumps, with generous limits, and nothing is timed.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <fcntl.h>

#include <atomic>
#include <cmath>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "game_dirs.h"
#include "hooked_game.h"
#include "sim_run.h"
#include "picture_checks.h"
#include "processes.h"
#include "x_display.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using nlohmann::json;

namespace {

// An 800 x 480 desktop: fullscreen shows the picture at its own size between two bars, and the
// window, the largest multiple of 640 x 480 that fits, is 640 x 480: the toggle changes the size
// and both show the game's pixels one to one.
constexpr int kDesktopWidth = 800, kDesktopHeight = 480;
constexpr const char* kTitle = "Tessaveril";


constexpr int kScrolled = 24;  // pixels of view movement that count as walking

// Save file layout: the slot file's map code, level, entry point, difficulty and slot.
constexpr size_t kSlotFileSize = 63, kSummarySize = 5;
constexpr size_t kMapAt = 0, kLevelAt = 41, kSavedXAt = 53, kSavedYAt = 57, kDifficultyAt = 61, kSlotAt = 62;



std::int32_t LittleEndian32(const std::string& b, size_t at) {
    std::uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + i])) << (8 * i);
    return static_cast<std::int32_t>(v);
}


// Every file of a folder by name, with its bytes.
std::map<std::string, std::string> FolderFiles(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir)) files[entry.path().filename()] = Slurp(entry.path());
    return files;
}

// The title screen's still part (the heroine's portrait), from two pictures of the headless
// runner taken 400 frames apart. Made once; empty with the reason in `why` on failure.
const StillPart& TitleStillPart(std::string& why) {
    static StillPart part;
    static std::string failure;
    static bool made = false;
    if (!made) {
        made = true;
        fs::path dir = FreshDataDir();
        {
            std::ofstream script(dir / "title.txt");
            script << "wait title\n10 -\nshot early.png\n400 -\nshot late.png\n";
        }
        pid_t sim = Spawn({Env("TESS_SIM", TESS_SIM_PATH), "title.txt"}, {}, dir);
        int status = -1;
        if (sim < 0 || !WaitChild(sim, kStartLimit, status)) {
            StopChild(sim);
            failure = "the headless runner did not finish the title script";
        } else if (status != 0) {
            failure = "the headless runner ended with status " + std::to_string(status);
        } else {
            part = StillPartOf(ReadPng(dir / "early.png"), ReadPng(dir / "late.png"));
            // A few thousand still pixels make a picture worth comparing.
            if (part.count < 4000) failure = "the title has only " + std::to_string(part.count) + " still pixels";
        }
        fs::remove_all(dir);
    }
    why = failure;
    return part;
}

class WindowTest : public HookedGame {
protected:
    void SetUp() override {
        std::string why;
        if (!StartXDisplay(x_, kDesktopWidth, kDesktopHeight, why)) GTEST_SKIP() << "no X server: " << why;
        dir_ = FreshDataDir();
        MakeHook(dir_);
        savesBefore_ = FolderFiles(dir_ / "savedata");
    }

    void TearDown() override {
        if (game_ > 0 && !ended_) StopChild(game_);
        StopXDisplay(x_);
        if (dir_.empty()) return;
        if (HasFailure()) {
            std::cout << "[ kept    ] " << dir_.string() << " (game.log and the last pictures)\n"
                      << LogTail();
        } else {
            fs::remove_all(dir_);
        }
    }

    // Starts the game in its fresh folder, with no sound device; or `command` as it is, with the
    // player's folders left to the program.
    void StartGame(std::vector<std::string> command = {}) {
        std::vector<std::string> env = GameEnvironment(x_, dir_);
        env.push_back("TESS_FRAME_STATS=1");
        env.push_back(HookVariable());
        if (command.empty()) command = GameCommand(dir_);
        game_ = SpawnLogged(command, env, dir_, dir_ / "game.log");
        ASSERT_GT(game_, 0) << "the game cannot be started";
    }

    // Waits for the game to end; its exit status in `status`.
    void WaitForExit(int& status) {
        ended_ = ended_ || WaitChild(game_, kStepLimit, status_);
        ASSERT_TRUE(ended_) << "the game is still running";
        status = status_;
    }

    std::string LogTail() {
        std::string log = Slurp(dir_ / "game.log");
        if (log.size() > 2000) log = "..." + log.substr(log.size() - 2000);
        return log.empty() ? "" : "game.log:\n" + log + "\n";
    }

    // The game's picture as the screen shows it now; empty while there is no window.
    Image Picture() {
        WindowGeometry window;
        if (!FindWindow(x_, kTitle, window)) return {};
        std::string why;
        Image screen = Screenshot(x_, why);
        EXPECT_TRUE(why.empty()) << why;
        return screen.Empty() ? Image{} : GamePicture(screen, window);
    }

    // Polls the game's picture until `seen` holds for it. Fails, keeping the last picture as
    // <what>.png, when the limit passes or the game ends first.
    void WaitForPicture(const std::string& what, const std::function<bool(const Image&)>& seen, Image& picture,
                        Clock::duration limit = kStepLimit) {
        auto start = Clock::now(), deadline = start + limit;
        Image last;
        for (;;) {
            ASSERT_FALSE(GameEnded()) << "the game ended (status " << status_ << ") while waiting for " << what;
            Image p = Picture();
            if (!p.Empty()) {
                if (seen(p)) {
                    picture = p;
                    std::cout << "[ seen    ] " << what << " after "
                              << std::chrono::duration_cast<milliseconds>(Clock::now() - start).count() << " ms\n";
                    return;
                }
                last = std::move(p);
            }
            if (Clock::now() > deadline) break;
            std::this_thread::sleep_for(kPollPause);
        }
        std::string name = what;
        for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '-';
        WritePng(dir_ / (name + ".png"), last);
        FAIL() << "did not see " << what << " within "
               << std::chrono::duration_cast<std::chrono::seconds>(limit).count() << " s; last picture: "
               << (dir_ / (name + ".png")).string();
    }

    void WaitForWindow(WindowGeometry& window, const std::function<bool(const WindowGeometry&)>& seen,
                       const std::string& what) {
        auto deadline = Clock::now() + kStepLimit;
        while (Clock::now() < deadline) {
            ASSERT_FALSE(GameEnded()) << "the game ended (status " << status_ << ") while waiting for " << what;
            if (FindWindow(x_, kTitle, window) && seen(window)) return;
            std::this_thread::sleep_for(kPollPause);
        }
        FAIL() << "did not see " << what << "; the window is " << window.width << "x" << window.height << "+"
               << window.x << "+" << window.y;
    }

    // Holds a key (xdotool's name, with modifiers as "alt+Return") long enough for a frame to
    // read it, lets go, and gives the screen a moment to follow.
    void Press(const std::string& key) {
        ASSERT_TRUE(XDoTool(x_, {"keydown", key, "sleep", "0.2", "keyup", key, "sleep", "0.3"}))
            << "xdotool cannot type " << key;
    }

    void LoadingThenTitle() {
        Image picture;
        // The loading screen: its picture and "Now Loading..." on white.
        ASSERT_NO_FATAL_FAILURE(WaitForPicture(
            "the loading screen", [](const Image& p) { return Share(p, NearWhite) > 0.4; }, picture, kStartLimit));
        ASSERT_NO_FATAL_FAILURE(WaitForTitle(picture));
    }

    void WaitForTitle(Image& picture) {
        std::string why;
        const StillPart& title = TitleStillPart(why);
        ASSERT_TRUE(why.empty()) << why;
        ASSERT_NO_FATAL_FAILURE(WaitForPicture(
            "the title screen", [&](const Image& p) { return StillMatch(p, title) > 0.9; }, picture, kStartLimit));
    }

    // From the title on the screen into play with the keys, a new game in the first slot (empty)
    // with the heroine on the ground, until the screen shows play. `picture` is then play's.
    void NewGameInFirstSlot(Image& picture) {
        ASSERT_NO_FATAL_FAILURE(WaitForTitle(picture));
        json state;
        ASSERT_NO_FATAL_FAILURE(NewGameOnTheGround(state));
        ASSERT_NO_FATAL_FAILURE(WaitForPicture(
            "play", [](const Image& p) { return Share(p, Dark) < 0.5; }, picture));
    }

    // Holds `key` until the view has followed the heroine by kScrolled pixels in `direction`
    // (+1 right, -1 left), read from the game's state however long the machine takes between
    // two looks, then lets go and waits for her to stand.
    void WalkUntilScrolled(const std::string& key, int direction) {
        json state;
        ASSERT_NO_FATAL_FAILURE(Dump(state));
        const double cameraBefore = state["cameraX"].get<double>();
        const double worldBefore = state["heroX"].get<double>() + cameraBefore;
        ASSERT_TRUE(XDoTool(x_, {"keydown", key})) << "xdotool cannot hold " << key;
        WaitFor(
            "the view scrolling " + std::string(direction > 0 ? "right" : "left") + " as the heroine walks",
            [&](const json& s) {
                double camera = s["cameraX"].get<double>(), world = s["heroX"].get<double>() + camera;
                return (camera - cameraBefore) * direction >= kScrolled && (world - worldBefore) * direction > 0;
            },
            state);
        XDoTool(x_, {"keyup", key});
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(OnTheGround(state));
    }

    fs::path dir_;
    std::map<std::string, std::string> savesBefore_;
};

TEST_F(WindowTest, LoadingScreenGivesWayToTitleWhereEscapeEndsWritingNothing) {
    ASSERT_NO_FATAL_FAILURE(StartGame());
    ASSERT_NO_FATAL_FAILURE(LoadingThenTitle());
    ASSERT_NO_FATAL_FAILURE(Focus());
    // Escape until the game ends: a tap its frames miss on a busy machine is typed again.
    auto deadline = Clock::now() + kStepLimit;
    while (!GameEnded()) {
        ASSERT_LT(Clock::now(), deadline) << "Escape did not end the game";
        PressKey("Escape");
        ended_ = WaitChild(game_, milliseconds(2000), status_);
    }
    EXPECT_EQ(status_, 0);
    EXPECT_EQ(FolderFiles(dir_ / "savedata"), savesBefore_) << "the save folder changed";
}

TEST_F(WindowTest, KeysStartNewGameInSlotOneAndWalkAndTerminateSavesIt) {
    ASSERT_NO_FATAL_FAILURE(StartGame());
    Image picture;
    ASSERT_NO_FATAL_FAILURE(NewGameInFirstSlot(picture));
    ASSERT_NO_FATAL_FAILURE(WalkUntilScrolled("Right", +1));
    ASSERT_NO_FATAL_FAILURE(WalkUntilScrolled("Left", -1));

    ASSERT_EQ(kill(game_, SIGTERM), 0);
    int status = -1;
    ASSERT_NO_FATAL_FAILURE(WaitForExit(status));
    EXPECT_EQ(status, 0);

    // Slot 1 holds the new game: map 1 at its entry point, level 1, NORMAL.
    auto saves = FolderFiles(dir_ / "savedata");
    const std::string& slot = saves["file1.dat"];
    const std::string& summary = saves["start1.dat"];
    ASSERT_EQ(slot.size(), kSlotFileSize);
    ASSERT_EQ(summary.size(), kSummarySize);
    EXPECT_EQ(slot[kMapAt], 1);
    EXPECT_EQ(LittleEndian32(slot, kLevelAt), 1);
    EXPECT_EQ(LittleEndian32(slot, kSavedXAt), 1680);
    EXPECT_EQ(LittleEndian32(slot, kSavedYAt), 192);
    EXPECT_EQ(slot[kDifficultyAt], 2);
    EXPECT_EQ(slot[kSlotAt], 0);
    EXPECT_EQ(summary[0], slot[kMapAt]);
    EXPECT_EQ(LittleEndian32(summary, 1), LittleEndian32(slot, kLevelAt));
    // Nothing else was written.
    saves.erase("file1.dat");
    saves["start1.dat"] = savesBefore_["start1.dat"];
    EXPECT_EQ(saves, savesBefore_);
}

TEST_F(WindowTest, WindowToggleChangesTheSizeAndPlayGoesOn) {
    ASSERT_NO_FATAL_FAILURE(StartGame());
    Image picture;
    ASSERT_NO_FATAL_FAILURE(NewGameInFirstSlot(picture));
    const WindowGeometry desktop{0, 0, kDesktopWidth, kDesktopHeight};
    WindowGeometry window;
    ASSERT_TRUE(FindWindow(x_, kTitle, window));
    EXPECT_EQ(window, desktop) << "fullscreen at start";

    // F11: a 640 x 480 window, the largest multiple of the picture that fits the desktop.
    ASSERT_NO_FATAL_FAILURE(Press("F11"));
    ASSERT_NO_FATAL_FAILURE(WaitForWindow(
        window, [&](const WindowGeometry& w) { return w.width == 640 && w.height == 480; },
        "a 640x480 window after F11"));
    ASSERT_NO_FATAL_FAILURE(Focus());
    ASSERT_NO_FATAL_FAILURE(WalkUntilScrolled("Right", +1));

    // Alt+Enter: back to the whole desktop, and play still goes on.
    ASSERT_NO_FATAL_FAILURE(Press("alt+Return"));
    ASSERT_NO_FATAL_FAILURE(
        WaitForWindow(window, [&](const WindowGeometry& w) { return w == desktop; }, "fullscreen after Alt+Enter"));
    ASSERT_NO_FATAL_FAILURE(Focus());
    ASSERT_NO_FATAL_FAILURE(WalkUntilScrolled("Left", -1));
}

}  // namespace

// The game as a player installs it: staged by `cmake --install` (DESTDIR), started from another
// folder with no options, it finds its data set beside itself, makes the player's save folder
// from the one it ships, writes its settings file, and saves play into the player's folder
// when asked to end.
TEST_F(WindowTest, InstalledGameSavesIntoThePlayersFolder) {
    fs::path stage = dir_ / "stage";
    ToolResult install = RunTool({TESS_CMAKE_COMMAND, "--install", TESS_BUILD_DIR, "--prefix", "/usr"},
                                 {"DESTDIR=" + stage.string()}, 120s);
    ASSERT_EQ(install.status, 0) << install.out;
    // The fresh folder holds a data set of its own: the installed game must not need it.
    for (const auto& entry : fs::directory_iterator(dir_)) {
        if (entry.path().filename() != "stage") fs::remove_all(entry.path());
    }
    MakeHook(dir_);
    ASSERT_NO_FATAL_FAILURE(StartGame({(stage / "usr/games/tessaveril").string()}));
    Image picture;
    ASSERT_NO_FATAL_FAILURE(NewGameInFirstSlot(picture));
    ASSERT_EQ(kill(game_, SIGTERM), 0);
    int status = -1;
    ASSERT_NO_FATAL_FAILURE(WaitForExit(status));
    EXPECT_EQ(status, 0);

    auto saves = FolderFiles(dir_ / "share/tessaveril/savedata");
    EXPECT_EQ(saves["file1.dat"].size(), kSlotFileSize);
    EXPECT_EQ(saves["start1.dat"].size(), kSummarySize);
    EXPECT_EQ(saves["start1.dat"][0], 1) << "slot 1 is used";
    EXPECT_EQ(saves["start2.dat"][0], 'n') << "the other slots are the shipped empty ones";
    EXPECT_EQ(saves["sys.dat"].size(), 28u);
    EXPECT_TRUE(fs::exists(dir_ / "config/tessaveril/tessaveril.conf"));
}
