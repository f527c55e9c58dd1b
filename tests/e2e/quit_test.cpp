// End to end: quitting the real program in a real window at many moments, by SIGTERM (what a
// desktop session sends at log-out) and by the window's close (what the close button sends).
// Every run must end with status 0 well within a generous limit, with the saves whole: the
// folder as it was when nothing was played, slot 1 holding the new game when play was left.
// Play is driven by a replay script, so that the game's own frames, not the machine's speed,
// decide where it is; each moment is reached by waiting for the state the game reports through
// the window's test hook (TESS_TEST_PAD), never by a fixed sleep.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <signal.h>

#include <fstream>
#include <functional>
#include <iostream>
#include <map>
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

constexpr const char* kTitle = "Tessaveril";
constexpr auto kEndLimit = 60s;     // from the quit to the program's end: a hang is caught here

// Play that lasts far longer than any test waits (60,000 frames: five minutes at the least).
const std::string kStayInPlay = "60000 -\n";

// Save file layout: the slot file's map code, level, entry point, difficulty and slot.
constexpr size_t kSlotFileSize = 63, kSummarySize = 5;
constexpr size_t kMapAt = 0, kDifficultyAt = 61, kSlotAt = 62;

enum class Way { Terminate, CloseWindow };

std::map<std::string, std::string> FolderFiles(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir)) files[entry.path().filename()] = Slurp(entry.path());
    return files;
}

struct Moment {
    const char* name;
    std::string script;  // the replay that takes the game there; empty: the game as a player starts it
    std::function<bool(const json&)> reached;  // null: as soon as the window is there
    bool plays;          // play was entered: leaving it saves slot 1
    bool lagging;        // the display is held back (test hook) just before the quit
    bool twice;          // both ways, one right after the other, while the first one's save is made
    // A signal only: the window may not take a close yet (it may still be made anew for its
    // renderer, and a close sent to the window it replaces is lost; no window manager offers
    // its close button that early).
    bool signalOnly;
};

bool InPlay(const json& s) { return s["screen"] == "play" && s["menuState"] == 0; }

const Moment kMoments[] = {
    {"as soon as the window is there, the pictures still loading", "", nullptr, false, false, false, true},
    // The first dump is asked for before the program starts: the first frame answers it.
    {"on the loading screen", "", [](const json& s) { return s["screen"] == "loading"; }, false, false, false, false},
    {"on the title", "", [](const json& s) { return s["screen"] == "title"; }, false, false, false, false},
    {"in play", StartNewGame() + kStayInPlay, InPlay, true, false, false, false},
    {"in the pause menu", StartNewGame() + "200 -\n1 esc\n" + kStayInPlay,
     [](const json& s) { return s["screen"] == "play" && s["menuState"] == 1; }, true, false, false, false},
    {"in play, again while that quit saves and closes", StartNewGame() + kStayInPlay, InPlay, true, false, true,
     false},
    {"in play while the display lags", StartNewGame() + kStayInPlay, InPlay, true, true, false, false},
};

class QuitTest : public HookedGame {
protected:
    void SetUp() override {
        std::string why;
        if (!StartXDisplay(x_, 640, 480, why)) GTEST_SKIP() << "no X server: " << why;
    }

    void TearDown() override {
        if (game_ > 0 && !ended_) StopChild(game_);
        StopXDisplay(x_);
        for (const fs::path& d : dirs_) {
            if (HasFailure()) {
                std::string log = Slurp(d / "game.log");
                if (log.size() > 2000) log = "..." + log.substr(log.size() - 2000);
                std::cout << "[ kept    ] " << d.string() << "\ngame.log:\n" << log << "\n";
            } else {
                fs::remove_all(d);
            }
        }
    }

    fs::path DumpFile(int n) { return dir_ / ("dump-" + std::to_string(n) + ".json"); }

    // Dumps the game's state through the hook until `reached` holds for it. The first dump was
    // asked for before the program started.
    void WaitFor(const std::function<bool(const json&)>& reached) {
        auto deadline = Clock::now() + kStartLimit;
        for (int n = 0;; ++n) {
            fs::path file = DumpFile(n);
            if (n > 0) {
                ASSERT_NO_FATAL_FAILURE(Command("dump " + file.string()));
            }
            while (!fs::exists(file)) {
                ASSERT_FALSE(GameEnded()) << "the game ended (status " << status_ << ") before the moment";
                ASSERT_LT(Clock::now(), deadline) << "the moment never came";
                std::this_thread::sleep_for(kPollPause);
            }
            json state = json::parse(Slurp(file));
            fs::remove(file);
            if (reached(state)) return;
            ASSERT_LT(Clock::now(), deadline) << "the moment never came; last state: " << state.dump();
            std::this_thread::sleep_for(kPollPause);
        }
    }

    void WaitForWindow() {
        auto deadline = Clock::now() + kStartLimit;
        WindowGeometry window;
        while (!FindWindow(x_, kTitle, window)) {
            ASSERT_FALSE(GameEnded()) << "the game ended (status " << status_ << ") before its window opened";
            ASSERT_LT(Clock::now(), deadline) << "no window";
            std::this_thread::sleep_for(kPollPause);
        }
    }

    void Quit(Way way) {
        if (way == Way::Terminate) {
            ASSERT_EQ(kill(game_, SIGTERM), 0);
        } else {
            // The window may be gone already when this is the second request.
            ASSERT_TRUE(AskWindowToClose(x_, kTitle) || GameEnded()) << "no window to close";
        }
    }

    // One run: the game taken to the moment, then asked to quit.
    void QuitAt(const Moment& m, Way way) {
        if (game_ > 0 && !ended_) StopChild(game_);  // left by a run that failed
        ended_ = false;
        status_ = -1;
        dir_ = FreshDataDir();
        dirs_.push_back(dir_);
        MakeHook(dir_);
        std::ofstream(commands_) << "dump " << DumpFile(0).string() << "\n";
        auto before = FolderFiles(dir_ / "savedata");
        std::vector<std::string> extra;
        if (!m.script.empty()) {
            std::ofstream(dir_ / "script.txt") << m.script;
            extra = {"--replay", "script.txt"};
        }
        std::vector<std::string> env = GameEnvironment(x_, dir_);
        env.push_back(HookVariable());
        game_ = SpawnLogged(GameCommand(dir_, extra), env, dir_, dir_ / "game.log");
        ASSERT_GT(game_, 0) << "the game cannot be started";

        ASSERT_NO_FATAL_FAILURE(WaitForWindow());
        if (m.reached) {
            ASSERT_NO_FATAL_FAILURE(WaitFor(m.reached));
        }
        if (m.lagging) {
            ASSERT_NO_FATAL_FAILURE(Command("hold 3000"));
        }
        ASSERT_NO_FATAL_FAILURE(Quit(way));
        if (m.twice) {
            ASSERT_NO_FATAL_FAILURE(Quit(way == Way::Terminate ? Way::CloseWindow : Way::Terminate));
            ASSERT_NO_FATAL_FAILURE(Quit(way));
        }
        ended_ = ended_ || WaitChild(game_, kEndLimit, status_);
        ASSERT_TRUE(ended_) << "the game did not end within "
                            << std::chrono::duration_cast<std::chrono::seconds>(kEndLimit).count()
                            << " s of being asked to";
        EXPECT_EQ(status_, 0);

        auto saves = FolderFiles(dir_ / "savedata");
        if (m.plays) {
            // Slot 1 holds the new game: map 1, NORMAL, slot 1, its summary whole.
            const std::string& slot = saves["file1.dat"];
            const std::string& summary = saves["start1.dat"];
            ASSERT_EQ(slot.size(), kSlotFileSize);
            ASSERT_EQ(summary.size(), kSummarySize);
            EXPECT_EQ(slot[kMapAt], 1);
            EXPECT_EQ(slot[kDifficultyAt], 2);
            EXPECT_EQ(slot[kSlotAt], 0);
            EXPECT_EQ(summary[0], slot[kMapAt]);
            saves["file1.dat"] = before["file1.dat"];
            saves["start1.dat"] = before["start1.dat"];
        }
        // Nothing else written, nothing left half made.
        EXPECT_EQ(saves, before) << "the save folder changed";
    }

    // Every moment before play, or every moment of play (each half a test of its own, well inside
    // a test's time limit on a loaded machine under the thread sanitizer).
    void QuitAtEveryMoment(Way way, bool inPlay) {
        for (const Moment& m : kMoments) {
            if (m.plays != inPlay || (m.signalOnly && way != Way::Terminate)) continue;
            SCOPED_TRACE(m.name);
            QuitAt(m, way);
        }
    }

    std::vector<fs::path> dirs_;
    fs::path dir_;
};

TEST_F(QuitTest, TerminateBeforePlayEndsWithStatusZeroAndTheSavesAsTheyWere) {
    QuitAtEveryMoment(Way::Terminate, false);
}

TEST_F(QuitTest, TerminateInPlayEndsWithStatusZeroAndTheGameSaved) {
    QuitAtEveryMoment(Way::Terminate, true);
}

TEST_F(QuitTest, WindowCloseBeforePlayEndsWithStatusZeroAndTheSavesAsTheyWere) {
    QuitAtEveryMoment(Way::CloseWindow, false);
}

TEST_F(QuitTest, WindowCloseInPlayEndsWithStatusZeroAndTheGameSaved) {
    QuitAtEveryMoment(Way::CloseWindow, true);
}

}  // namespace
