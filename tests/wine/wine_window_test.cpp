// The Windows window program, tessaveril.exe, under wine on a private X server, beside the
// desktop build's programs: it answers --help and --version as they do (in a message box when
// it has no console), plays a recorded session to its end drawing the runner's very pictures,
// keeps the player's files in the Windows folders (%APPDATA%, %LOCALAPPDATA%, Pictures), byte
// for byte as Linux writes them, goes on without a sound device, keeps the journal one program
// at a time and resumes it after a kill, and ends with status 0 when its window is closed. The
// prefix (WINEPREFIX) is the test run's own; TESS_WINDOWS_GAME names the program.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <pwd.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <thread>

#include "game_dirs.h"
#include "processes.h"
#include "sim_run.h"
#include "x_display.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr auto kRunLimit = 180s;  // wine's start, the loading screen and a short game, on a loaded machine
constexpr const char* kTitle = "Tessaveril";

std::string WindowsGame() { return Env("TESS_WINDOWS_GAME", ""); }

// The player's folders inside the prefix, as Windows names them for the prefix's user.
fs::path UserFolder() {
    const passwd* pw = getpwuid(getuid());
    return fs::path(Env("WINEPREFIX", "")) / "drive_c" / "users" / (pw ? pw->pw_name : "root");
}
fs::path RoamingFolder() { return UserFolder() / "AppData" / "Roaming" / "Tessaveril"; }
fs::path LocalFolder() { return UserFolder() / "AppData" / "Local" / "Tessaveril"; }
fs::path PicturesFolder() { return UserFolder() / "Pictures" / "Tessaveril"; }

// The size of the largest PNG file in the folder; 0 when there is none.
std::uintmax_t LargestPng(const fs::path& folder) {
    std::error_code ignored;
    std::uintmax_t largest = 0;
    for (fs::directory_iterator it(folder, ignored), end; it != end; it.increment(ignored)) {
        if (it->path().extension() == ".png") largest = std::max(largest, it->file_size(ignored));
    }
    return largest;
}

// The environment of a Windows program: the display, no video driver named (SDL's Windows
// one is the only one), and the sound driver `audio` ("" for none named).
std::vector<std::string> WineEnvironment(const XDisplay& x, const std::string& audio) {
    std::vector<std::string> env = DisplayEnvironment(x);
    env.push_back("SDL_VIDEODRIVER=");
    env.push_back("SDL_AUDIODRIVER=" + audio);
    return env;
}

std::vector<std::string> WineCommand(const std::vector<std::string>& args) {
    std::vector<std::string> command = {"wine", WindowsGame()};
    command.insert(command.end(), args.begin(), args.end());
    return command;
}

// Through the title into a new game in slot 1, a walk, a jump and strikes among the first map's
// monsters, the pause menu, and back to play: the script's end then quits, which saves.
const std::string kScript = "wait title\n30 -\nshot title.png\n" + StartNewGame() +
                            "1 -\nset cameraX 3300\n60 -\n30 right\n20 right x\n20 right z\n20 z\n"
                            "shot play.png\n1 esc\n40 -\nshot menü.png\ndump\n1 z\n60 right\n";

class WindowsProgram : public ::testing::Test {
protected:
    void SetUp() override {
        if (WindowsGame().empty()) GTEST_SKIP() << "TESS_WINDOWS_GAME names no Windows program";
        ASSERT_TRUE(fs::is_directory(UserFolder())) << UserFolder() << " is not there: no wine prefix";
        ASSERT_FALSE(fs::is_symlink(UserFolder() / "Pictures")) << "the prefix's Pictures lead out of it";
        // Each test starts as a new player of the prefix.
        fs::remove_all(RoamingFolder());
        fs::remove_all(LocalFolder());
        fs::remove_all(PicturesFolder());
    }

    void TearDown() override {
        StopXDisplay(x_);
        for (const fs::path& d : dirs_) {
            if (HasFailure()) std::cout << "[ kept    ] " << d.string() << "\n";
            else fs::remove_all(d);
        }
    }

    void StartDisplay() {
        std::string why;
        ASSERT_TRUE(StartXDisplay(x_, 1280, 1024, why)) << "no X server: " << why;
    }

    // A fresh data folder, its name ending in `suffix`.
    fs::path Dir(const std::string& suffix = "") {
        fs::path d = FreshDataDir();
        if (!suffix.empty()) {
            fs::path named = d.string() + suffix;
            fs::rename(d, named);
            d = named;
        }
        dirs_.push_back(d);
        return d;
    }

    // Starts the program in `dir` with the window's test hook on (its command file in dir), its
    // output in dir/`log`.
    pid_t StartHooked(const fs::path& dir, const std::vector<std::string>& args, const std::string& log) {
        commands_ = dir / "hook-commands";
        std::ofstream(commands_, std::ios::app).close();
        std::vector<std::string> env = WineEnvironment(x_, "dummy");
        env.push_back("TESS_TEST_PAD=" + commands_.string());
        return SpawnLogged(WineCommand(args), env, dir, dir / log);
    }

    // Asks the hooked program for its state until it shows `screen`.
    void WaitForScreen(pid_t game, const std::string& screen, const fs::path& log) {
        auto deadline = Clock::now() + kRunLimit;
        int status = -1;
        for (bool there = false; !there;) {
            std::string why;
            std::string state = HookDump(
                commands_, commands_.parent_path() / "state.json", [&] { return !WaitChild(game, 0ms, status); },
                60s, why);
            ASSERT_FALSE(state.empty()) << why << ": " << Slurp(log);
            there = nlohmann::json::parse(state)["screen"] == screen;
            ASSERT_LT(Clock::now(), deadline) << "no " << screen;
        }
    }

    XDisplay x_;
    std::vector<fs::path> dirs_;
    fs::path commands_;
};

// The same words, but for where the player's files are.
TEST_F(WindowsProgram, HelpAndVersionAreTheDesktopProgramsOwn) {
    auto options = [](const std::string& help) { return help.substr(0, help.find("\nSaves: ")); };
    for (const char* option : {"--help", "--version"}) {
        SCOPED_TRACE(option);
        ToolResult windows = RunTool(WineCommand({option}), {}, 60s);
        ToolResult linux = RunTool({Env("TESS_GAME", TESS_GAME_PATH), option}, {});
        ASSERT_EQ(linux.status, 0);
        EXPECT_EQ(windows.status, 0);
        EXPECT_EQ(options(windows.out), options(linux.out));
    }
    ToolResult help = RunTool(WineCommand({"--help"}), {}, 60s);
    EXPECT_NE(help.out.find("\nSaves: %APPDATA%\\Tessaveril\\savedata.\n"), std::string::npos) << help.out;
}

// Started from its icon (no standard output: `start` gives it none), the program shows its
// version in a message box, and ends when that is closed.
TEST_F(WindowsProgram, WithoutAConsoleTheVersionIsShownInAMessageBox) {
    ASSERT_NO_FATAL_FAILURE(StartDisplay());
    fs::path dir = Dir();
    pid_t shown = SpawnLogged({"wine", "start", "/wait", "/unix", WindowsGame(), "--version"}, WineEnvironment(x_, ""),
                              dir, dir / "start.log");
    ASSERT_GT(shown, 0);
    WindowGeometry box;
    int status = -1;
    for (auto deadline = Clock::now() + kRunLimit; !FindWindow(x_, kTitle, box);) {
        ASSERT_FALSE(WaitChild(shown, 0ms, status)) << "it ended without a box: " << Slurp(dir / "start.log");
        ASSERT_LT(Clock::now(), deadline) << "no message box";
        std::this_thread::sleep_for(100ms);
    }
    EXPECT_LT(box.width, 640) << "a window, not a message box";
    ASSERT_TRUE(AskWindowToClose(x_, kTitle));
    ASSERT_TRUE(WaitChild(shown, 60s, status)) << "the box's close did not end the program";
    EXPECT_EQ(status, 0) << Slurp(dir / "start.log");
}

// A replay without a sound device (wine has none here unless told to use SDL's silent driver),
// on the player's own saves, from a data folder whose name is no plain ASCII: the pictures, the
// saves and the settings file are the Linux programs' own.
TEST_F(WindowsProgram, ReplayDrawsWhatTheRunnerDrawsAndSavesIntoAppData) {
    ASSERT_NO_FATAL_FAILURE(StartDisplay());
    fs::path window = Dir(" Ærø 日本 ✓");
    std::ofstream(window / "script.txt") << kScript;
    Ended game = RunToEnd(WineCommand({"--data", window.string(), "--window", "--replay", "script.txt"}),
                          WineEnvironment(x_, ""), window, kRunLimit);
    ASSERT_EQ(game.status, 0) << game.err;
    EXPECT_NE(game.err.find("no sound device: playing without sound\n"), std::string::npos) << game.err;

    SimResult sim = RunSim(kScript);
    dirs_.push_back(sim.dir);
    ASSERT_EQ(sim.status, 0) << sim.err;
    EXPECT_EQ(game.out, sim.out) << "the dumps differ";
    for (const char* shot : {"title.png", "play.png", "menü.png"}) {
        std::string drawn = Slurp(window / shot);
        EXPECT_FALSE(drawn.empty()) << shot << " not written";
        EXPECT_TRUE(drawn == Slurp(sim.dir / shot)) << shot << " differs from the runner's";
    }
    for (const char* save : {"file1.dat", "start1.dat", "sys.dat", "start2.dat"}) {
        std::string written = Slurp(RoamingFolder() / "savedata" / save);
        EXPECT_FALSE(written.empty()) << save << " is not in %APPDATA%";
        EXPECT_EQ(written, Slurp(sim.dir / "savedata" / save)) << save;
    }
    // The data folder's own saves are never played in.
    EXPECT_EQ(Slurp(window / "savedata" / "file1.dat"), Slurp(fs::path(Env("TESS_DATA_DIR", TESS_DATA_PATH)) / "savedata" / "file1.dat"));

    // The settings file the desktop program writes on its first start.
    fs::path linux = Dir();
    std::ofstream(linux / "script.txt") << "wait title\n";
    std::vector<std::string> env = GameEnvironment(x_, linux);
    Ended desktop = RunToEnd({Env("TESS_GAME", TESS_GAME_PATH), "--data", linux.string(), "--save-dir",
                              (linux / "savedata").string(), "--replay", "script.txt"},
                             env, linux, kRunLimit);
    ASSERT_EQ(desktop.status, 0) << desktop.err;
    std::string settings = Slurp(RoamingFolder() / "tessaveril.conf");
    EXPECT_FALSE(settings.empty()) << "no settings file in %APPDATA%";
    EXPECT_EQ(settings, Slurp(linux / "config" / "tessaveril" / "tessaveril.conf"));
}

// Two programs at once, with sound (SDL's silent driver): the first keeps the session's journal
// in %LOCALAPPDATA% and takes a screenshot into the Pictures folder, the second says it keeps no
// journal; each ends with status 0 when its window is closed, and the first one's journal is
// then closed.
TEST_F(WindowsProgram, ClosingTheWindowEndsWithStatusZeroAndOneProgramKeepsTheJournal) {
    ASSERT_NO_FATAL_FAILURE(StartDisplay());
    fs::path dir = Dir();
    std::vector<std::string> env = WineEnvironment(x_, "dummy");
    pid_t first = StartHooked(dir, {"--data", dir.string(), "--window"}, "first.log");
    ASSERT_GT(first, 0);
    auto deadline = Clock::now() + kRunLimit;
    WindowGeometry geometry;
    int status = -1;
    while (!FindWindow(x_, kTitle, geometry) || !fs::exists(LocalFolder() / "session.run")) {
        ASSERT_FALSE(WaitChild(first, 0ms, status)) << "the game ended: " << Slurp(dir / "first.log");
        ASSERT_LT(Clock::now(), deadline) << "no window, or no journal";
        std::this_thread::sleep_for(100ms);
    }
    // The title (as the game's state says through the window's test hook), then F12.
    ASSERT_NO_FATAL_FAILURE(WaitForScreen(first, "title", dir / "first.log"));
    ASSERT_TRUE(XDoTool(x_, {"search", "--name", "^Tessaveril$", "windowfocus", "sleep", "0.5", "key", "F12"}));
    // The title's picture, once written whole: not a black one (which packs into a thousand
    // bytes).
    while (LargestPng(PicturesFolder()) < 50000) {
        ASSERT_FALSE(WaitChild(first, 0ms, status)) << "the game ended: " << Slurp(dir / "first.log");
        ASSERT_LT(Clock::now(), deadline) << "no screenshot of the title in " << PicturesFolder() << ": "
                                          << Slurp(dir / "first.log");
        std::this_thread::sleep_for(100ms);
    }
    pid_t second = SpawnLogged(WineCommand({"--data", dir.string(), "--window"}), env, dir, dir / "second.log");
    ASSERT_GT(second, 0);
    const std::string keepsNone = "another Tessaveril window keeps the session's journal; this one keeps none";
    while (Slurp(dir / "second.log").find(keepsNone) == std::string::npos) {
        ASSERT_FALSE(WaitChild(second, 0ms, status)) << "the second game ended: " << Slurp(dir / "second.log");
        ASSERT_LT(Clock::now(), deadline) << "the second game never said it keeps no journal";
        std::this_thread::sleep_for(100ms);
    }
    // Both windows have the same title: each close reaches one of them.
    struct Running {
        pid_t pid;
        const char* log;
    } games[] = {{first, "first.log"}, {second, "second.log"}};
    for (int closes = 0; closes < 2; ++closes) {
        ASSERT_TRUE(AskWindowToClose(x_, kTitle)) << "no window to close";
        bool oneEnded = false;
        for (auto until = Clock::now() + 60s; !oneEnded && Clock::now() < until;) {
            for (Running& g : games) {
                if (g.pid > 0 && WaitChild(g.pid, 0ms, status)) {
                    EXPECT_EQ(status, 0) << Slurp(dir / g.log);
                    g.pid = -1;
                    oneEnded = true;
                }
            }
            std::this_thread::sleep_for(100ms);
        }
        ASSERT_TRUE(oneEnded) << "no program ended within a minute of its window's close";
    }
    EXPECT_TRUE(fs::exists(LocalFolder() / "last-session.run")) << "the journal was not closed";
    EXPECT_FALSE(fs::exists(LocalFolder() / "session.run"));
}

// Killed without warning at the title: the journal it left in %LOCALAPPDATA% plays in the
// Linux runner, and `--resume` resumes it, hands over and ends with status 0 when closed.
TEST_F(WindowsProgram, AKilledSessionsJournalResumesAndPlaysOnLinux) {
    ASSERT_NO_FATAL_FAILURE(StartDisplay());
    fs::path dir = Dir();
    pid_t game = StartHooked(dir, {"--data", dir.string(), "--window"}, "game.log");
    ASSERT_GT(game, 0);
    ASSERT_NO_FATAL_FAILURE(WaitForScreen(game, "title", dir / "game.log"));
    ASSERT_EQ(kill(game, SIGKILL), 0);
    int status = -1;
    ASSERT_TRUE(WaitChild(game, 60s, status));
    std::string journal = Slurp(LocalFolder() / "session.run");
    ASSERT_FALSE(journal.empty()) << "no journal left open";

    fs::path linux = Dir();
    std::ofstream(linux / "journal.run") << journal;
    ToolResult played = RunTool({"sh", "-c", "cd '" + linux.string() + "' && '" + Env("TESS_SIM", TESS_SIM_PATH) +
                                                 "' journal.run"}, {});
    EXPECT_EQ(played.status, 0) << "the Linux runner refused the Windows journal";

    pid_t resumed = StartHooked(dir, {"--data", dir.string(), "--window", "--resume"}, "resume.log");
    ASSERT_GT(resumed, 0);
    for (auto deadline = Clock::now() + kRunLimit;
         Slurp(dir / "resume.log").find("resumed at the frame where the journal ended") == std::string::npos;) {
        ASSERT_FALSE(WaitChild(resumed, 0ms, status)) << Slurp(dir / "resume.log");
        ASSERT_LT(Clock::now(), deadline) << "no hand-over: " << Slurp(dir / "resume.log");
        std::this_thread::sleep_for(100ms);
    }
    ASSERT_TRUE(AskWindowToClose(x_, kTitle));
    ASSERT_TRUE(WaitChild(resumed, 60s, status));
    EXPECT_EQ(status, 0) << Slurp(dir / "resume.log");
    EXPECT_TRUE(fs::exists(LocalFolder() / "last-session.run"));
    EXPECT_FALSE(fs::exists(LocalFolder() / "cut-short.run")) << "the resumed journal was kept aside";
}

}  // namespace
