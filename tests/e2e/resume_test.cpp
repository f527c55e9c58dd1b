// End to end: the session's journal. The real program, played in a real window, killed with
// SIGKILL in play; its next start says so in one line and leaves the saves as they are;
// `tessaveril --resume` plays the journal again and hands over at the frame where it ends, to
// the very state the headless runner reaches on the same files and input, and play goes on.
// A journal that cannot be used is refused before anything runs, the saves byte for byte.
#include <gtest/gtest.h>
#include <signal.h>
#include <zlib.h>

#include <fstream>
#include <iostream>
#include <map>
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

constexpr const char* kSaveFiles[] = {"file1.dat",  "file2.dat",  "file3.dat",  "file4.dat", "start1.dat",
                                      "start2.dat", "start3.dat", "start4.dat", "sys.dat"};

double WorldX(const json& s) { return s["heroX"].get<double>() + s["cameraX"].get<double>(); }

// The save folder's files, by name, byte for byte.
std::map<std::string, std::string> Saves(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const char* name : kSaveFiles)
        if (fs::exists(folder / name)) files[name] = Slurp(folder / name);
    return files;
}

// A run's text with more lines of input, its checksum made right again.
std::string WithMoreInput(const std::string& run, const std::string& lines) {
    std::string body = run.substr(0, run.rfind("end ")) + lines;
    char end[32];
    std::snprintf(end, sizeof end, "end %08lx\n",
                  crc32(0L, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size())));
    return body + end;
}

// The last dump a run of the runner printed.
json LastDump(const std::string& out) {
    std::size_t end = out.find_last_not_of('\n');
    std::size_t start = out.rfind('\n', end);
    return json::parse(out.substr(start == std::string::npos ? 0 : start + 1));
}

// The dump without what a real sound device decides.
json WithoutSound(json d) {
    d.erase("music");
    d.erase("sounds");
    return d;
}

// A journal that resumes: 10 input frames from the save files of `dir`.
std::string SoundJournal(const fs::path& dir) {
    std::string sound = "tessaveril-run 1\nbuild " + std::string(TESS_VERSION_FOR_TESTS) + "\n";
    for (const char* name : kSaveFiles) {
        std::string bytes = Slurp(dir / "savedata" / name);
        std::string hex;
        for (unsigned char b : bytes) {
            char h[3];
            std::snprintf(h, sizeof h, "%02x", b);
            hex += h;
        }
        sound += std::string("file ") + name + " " +
                 (fs::exists(dir / "savedata" / name) ? std::to_string(bytes.size()) + " " + hex : "-") + "\n";
    }
    return WithMoreInput(sound + "settings -\ninput\n", "10 -\n");
}

class Journal : public HookedGame {
protected:
    void SetUp() override {
        dir_ = FreshDataDir();
        MakeHook(dir_);
    }

    void TearDown() override {
        if (game_ > 0 && !ended_) StopChild(game_);
        if (xStarted_) StopXDisplay(x_);
        if (HasFailure()) {
            std::cout << "[ kept    ] " << dir_.string() << "\ngame.log:\n" << Slurp(dir_ / "game.log") << "\n";
        } else {
            fs::remove_all(dir_);
        }
    }

    void StartX() {
        std::string why;
        if (!StartXDisplay(x_, 640, 480, why)) GTEST_SKIP() << "no X server: " << why;
        xStarted_ = true;
    }

    std::vector<std::string> Environment() {
        std::vector<std::string> env = GameEnvironment(x_, dir_);
        env.push_back("XDG_STATE_HOME=" + (dir_ / "state").string());
        env.push_back(HookVariable());
        return env;
    }

    void StartGame(const std::vector<std::string>& extra, const std::string& log) {
        game_ = SpawnLogged(GameCommand(dir_, extra), Environment(), dir_, dir_ / log);
        ended_ = false;
        ASSERT_GT(game_, 0) << "the game cannot be started";
    }

    // Waits until the journal on disk holds `text` after `after`.
    void WaitForJournal(const std::string& after, const std::string& text) {
        auto deadline = Clock::now() + kStepLimit;
        auto holds = [&] {
            std::string j = Slurp(OpenJournal());
            std::size_t at = j.find(after);
            return at != std::string::npos && j.find(text, at) != std::string::npos;
        };
        while (!holds()) {
            ASSERT_LT(Clock::now(), deadline) << "the journal never held " << text;
            std::this_thread::sleep_for(kPollPause);
        }
    }

    fs::path OpenJournal() const { return dir_ / "state" / "tessaveril" / "session.run"; }
    fs::path CutShort() const { return dir_ / "state" / "tessaveril" / "cut-short.run"; }

    fs::path dir_;
    bool xStarted_ = false;
};

TEST_F(Journal, KilledInPlayResumesToTheRunnersStateAndPlayGoesOn) {
    ASSERT_NO_FATAL_FAILURE(StartX());
    auto savesBefore = Saves(dir_ / "savedata");
    ASSERT_NO_FATAL_FAILURE(StartGame({}, "game.log"));
    json state;
    ASSERT_NO_FATAL_FAILURE(NewGameOnTheGround(state));

    // A walk and a jump on the controller, until the journal on disk holds them both.
    ASSERT_NO_FATAL_FAILURE(Command("attach"));
    double x0 = WorldX(state);
    ASSERT_NO_FATAL_FAILURE(Command("press dpright"));
    ASSERT_NO_FATAL_FAILURE(WaitFor("a walk", [&](const json& s) { return WorldX(s) >= x0 + 64; }, state));
    ASSERT_NO_FATAL_FAILURE(Command("release dpright"));
    ASSERT_NO_FATAL_FAILURE(Command("press a"));
    ASSERT_NO_FATAL_FAILURE(WaitFor("a jump", [](const json& s) { return s["heroAirborne"] != 0; }, state));
    ASSERT_NO_FATAL_FAILURE(Command("release a"));
    ASSERT_NO_FATAL_FAILURE(OnTheGround(state));
    ASSERT_NO_FATAL_FAILURE(WaitForJournal(" right\n", " x\n"));

    // Killed without warning: the journal stays open, the saves as they were.
    ASSERT_EQ(kill(game_, SIGKILL), 0);
    ASSERT_TRUE(WaitChild(game_, kStepLimit, status_));
    ended_ = true;
    std::string journal = Slurp(OpenJournal());
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(Saves(dir_ / "savedata"), savesBefore);

    // The next start says so in one line, sets the journal aside, and its title stays as it is.
    ASSERT_NO_FATAL_FAILURE(StartGame({}, "second.log"));
    ASSERT_NO_FATAL_FAILURE(WaitFor("the title", [](const json& s) { return s["screen"] == "title"; }, state, kStartLimit));
    EXPECT_NE(Slurp(dir_ / "second.log").find("the last session was cut short; `tessaveril --resume` resumes it"),
              std::string::npos)
        << Slurp(dir_ / "second.log");
    ASSERT_EQ(kill(game_, SIGTERM), 0);
    ASSERT_TRUE(WaitChild(game_, kStepLimit, status_));
    ended_ = true;
    EXPECT_EQ(status_, 0);
    EXPECT_EQ(Slurp(CutShort()), journal);
    EXPECT_EQ(Saves(dir_ / "savedata"), savesBefore);

    // Resumed: the state the runner reaches on the journal's files and input, as many frames
    // after its end as play has run since (nothing is pressed).
    // (The hook answers during the fast replay too: the hand-over's line comes first.)
    ASSERT_NO_FATAL_FAILURE(StartGame({"--resume"}, "resume.log"));
    auto deadline = Clock::now() + kStartLimit;
    while (Slurp(dir_ / "resume.log").find("resumed at the frame where the journal ended") == std::string::npos) {
        ASSERT_FALSE(GameEnded()) << Slurp(dir_ / "resume.log");
        ASSERT_LT(Clock::now(), deadline) << "no hand-over";
        std::this_thread::sleep_for(kPollPause);
    }
    json resumed;
    ASSERT_NO_FATAL_FAILURE(Dump(resumed));
    ASSERT_EQ(resumed["screen"], "play");
    fs::path simDir = FreshDataDir();
    std::ofstream(simDir / "journal.run") << journal;
    ToolResult ended = RunTool({"sh", "-c", "cd '" + simDir.string() + "' && '" + Env("TESS_SIM", TESS_SIM_PATH) +
                                               "' journal.run"}, {});
    ASSERT_EQ(ended.status, 0);
    json last = LastDump(ended.out);
    long long more = resumed["frameCount"].get<long long>() - last["frameCount"].get<long long>();
    ASSERT_GE(more, 0);
    std::ofstream(simDir / "later.run") << WithMoreInput(journal, more > 0 ? std::to_string(more) + " -\n" : "");
    ToolResult later = RunTool({"sh", "-c", "cd '" + simDir.string() + "' && '" + Env("TESS_SIM", TESS_SIM_PATH) +
                                               "' later.run"}, {});
    ASSERT_EQ(later.status, 0);
    fs::remove_all(simDir);
    json expected = LastDump(later.out);
    EXPECT_EQ(WithoutSound(resumed), WithoutSound(expected));

    // Play goes on from there, and the saves are the player's own again.
    ASSERT_NO_FATAL_FAILURE(Command("attach"));
    ASSERT_NO_FATAL_FAILURE(Command("press dpright"));
    x0 = WorldX(resumed);
    ASSERT_NO_FATAL_FAILURE(WaitFor("a walk after the resume", [&](const json& s) { return WorldX(s) >= x0 + 32; }, state));
    ASSERT_EQ(kill(game_, SIGTERM), 0);
    ASSERT_TRUE(WaitChild(game_, kStepLimit, status_));
    ended_ = true;
    EXPECT_EQ(status_, 0);
    EXPECT_FALSE(fs::exists(CutShort()));
    EXPECT_FALSE(fs::exists(OpenJournal()));
    EXPECT_NE(Saves(dir_ / "savedata"), savesBefore);  // the game was saved when it ended
}

// Two window programs at once: the first keeps the journal; the second finds it held, says so
// in one line and keeps none (the first's journal is neither set aside nor written over), and
// `--resume` is refused while the first plays. The lock goes with a program killed without
// warning: the next start finds its session cut short.
TEST_F(Journal, OneProgramAtATimeKeepsTheJournal) {
    ASSERT_NO_FATAL_FAILURE(StartX());
    ASSERT_NO_FATAL_FAILURE(StartGame({}, "game.log"));
    json state;
    ASSERT_NO_FATAL_FAILURE(WaitFor("the title", [](const json& s) { return s["screen"] == "title"; }, state, kStartLimit));
    ASSERT_TRUE(fs::exists(OpenJournal()));

    // The second window, with a hook of its own, until its title shows.
    pid_t first = game_;
    fs::path firstHook = commands_;
    fs::create_directories(dir_ / "second");
    MakeHook(dir_ / "second");
    std::vector<std::string> env = GameEnvironment(x_, dir_);
    env.push_back("XDG_STATE_HOME=" + (dir_ / "state").string());
    env.push_back(HookVariable());
    pid_t second = SpawnLogged(GameCommand(dir_, {}), env, dir_, dir_ / "second.log");
    ASSERT_GT(second, 0);
    game_ = second;
    ended_ = false;
    ASSERT_NO_FATAL_FAILURE(WaitFor("the second title", [](const json& s) { return s["screen"] == "title"; }, state, kStartLimit));
    EXPECT_NE(Slurp(dir_ / "second.log").find("another Tessaveril window keeps the session's journal; this one keeps none"),
              std::string::npos)
        << Slurp(dir_ / "second.log");
    ASSERT_EQ(kill(second, SIGTERM), 0);
    ASSERT_TRUE(WaitChild(second, kStepLimit, status_));
    EXPECT_EQ(status_, 0);
    game_ = first;
    commands_ = firstHook;
    ended_ = false;
    EXPECT_TRUE(fs::exists(OpenJournal()));
    EXPECT_FALSE(fs::exists(CutShort()));
    EXPECT_FALSE(fs::exists(dir_ / "state" / "tessaveril" / "last-session.run"));

    // --resume while the first plays: refused, nothing run.
    Ended refused = RunToEnd(GameCommand(dir_, {"--resume"}), Environment(), dir_, kStepLimit);
    EXPECT_EQ(refused.status, 1) << refused.err;
    EXPECT_NE(refused.err.find("another Tessaveril window is running"), std::string::npos) << refused.err;
    EXPECT_TRUE(fs::exists(OpenJournal()));

    // The first killed without warning: its lock is gone with it.
    ASSERT_EQ(kill(first, SIGKILL), 0);
    ASSERT_TRUE(WaitChild(first, kStepLimit, status_));
    ended_ = true;
    Ended next = RunToEnd(GameCommand(dir_, {}), {"XDG_STATE_HOME=" + (dir_ / "state").string(),
                                                 "XDG_CONFIG_HOME=" + (dir_ / "config").string(),
                                                 "DISPLAY=:no-such-display"},
                          dir_, kStepLimit);
    EXPECT_NE(next.err.find("the last session was cut short"), std::string::npos) << next.err;
    EXPECT_EQ(Slurp(CutShort()).rfind("tessaveril-run 1\n", 0), 0u);
    EXPECT_FALSE(fs::exists(OpenJournal()));
}

// Journals that cannot be resumed: refused before anything runs, no window opened, the saves
// and the journal byte for byte as they were.
TEST_F(Journal, UnusableJournalsAreRefusedAndKept) {
    std::string sound = SoundJournal(dir_);
    struct Case {
        const char* what;
        std::string journal;  // empty: none
        const char* reason;
    } cases[] = {
        {"no journal", "", "no session was cut short"},
        {"damaged", sound.substr(0, sound.size() - 5) + "0000\n", "checksum"},
        {"another version", WithMoreInput(std::string(sound).replace(sound.find("build "), 6, "build 0.0."), ""),
         "played by version 0.0."},
    };
    auto saves = Saves(dir_ / "savedata");
    for (const Case& c : cases) {
        fs::remove_all(dir_ / "state");
        fs::create_directories(dir_ / "state" / "tessaveril");
        if (!c.journal.empty()) std::ofstream(OpenJournal()) << c.journal;
        Ended e = RunToEnd(GameCommand(dir_, {"--resume"}), {"XDG_STATE_HOME=" + (dir_ / "state").string(),
                                                            "XDG_CONFIG_HOME=" + (dir_ / "config").string(),
                                                            "DISPLAY=:no-such-display"},
                           dir_, 60000ms);
        EXPECT_EQ(e.status, 1) << c.what << ": " << e.err;
        EXPECT_NE(e.err.find(c.reason), std::string::npos) << c.what << ": " << e.err;
        EXPECT_EQ(Saves(dir_ / "savedata"), saves) << c.what;
        if (!c.journal.empty()) {
            EXPECT_EQ(Slurp(CutShort()), c.journal) << c.what;
        }
    }
}

// A journal whose session left the saves otherwise than they are now: played, then refused at
// the frame where it ends, before the player's saves are used; nothing written, the journal kept.
TEST_F(Journal, SavesChangedSinceTheJournalRefuseTheResume) {
    ASSERT_NO_FATAL_FAILURE(StartX());
    fs::create_directories(dir_ / "state" / "tessaveril");
    std::string journal = SoundJournal(dir_);
    std::ofstream(OpenJournal()) << journal;
    std::string gallery = Slurp(dir_ / "savedata" / "sys.dat");
    gallery[3] = static_cast<char>(gallery[3] ^ 1);
    std::ofstream(dir_ / "savedata" / "sys.dat", std::ios::binary | std::ios::trunc) << gallery;
    auto saves = Saves(dir_ / "savedata");
    Ended e = RunToEnd(GameCommand(dir_, {"--resume"}), Environment(), dir_, kStartLimit);
    EXPECT_EQ(e.status, 1) << e.err;
    EXPECT_NE(e.err.find("the save file sys.dat"), std::string::npos) << e.err;
    EXPECT_EQ(Saves(dir_ / "savedata"), saves);
    EXPECT_EQ(Slurp(CutShort()), journal);
}

}  // namespace
