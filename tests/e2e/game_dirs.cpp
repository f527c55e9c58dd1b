/*
 * Helpers for running the game from tests inside a private directory. GameEnvironment and
 * GameCommand keep settings and saves under that directory, RunToEnd runs a process and collects
 * its output, and HookDump asks a running game for its state through files.
 */
#include "game_dirs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

// A variable set to an empty string counts as unset.
std::string Env(const char* name, const char* fallback) {
    const char* v = std::getenv(name);
    return v && *v ? v : fallback;
}

// A file that cannot be opened gives an empty string, not an error.
std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::vector<std::string> GameEnvironment(const XDisplay& x, const fs::path& dir) {
    std::vector<std::string> env = GameEnvironment(x);
    env.push_back("XDG_CONFIG_HOME=" + (dir / "config").string());
    env.push_back("XDG_DATA_HOME=" + (dir / "share").string());
    return env;
}

std::vector<std::string> GameCommand(const fs::path& dir, const std::vector<std::string>& extra) {
    std::vector<std::string> command = {Env("TESS_GAME", TESS_GAME_PATH), "--data", dir.string(), "--save-dir",
                                        (dir / "savedata").string()};
    command.insert(command.end(), extra.begin(), extra.end());
    return command;
}

// Output goes to files rather than pipes, so a talkative child cannot block on a full pipe while
// the parent waits. A failed start or a timeout gives status -1.
Ended RunToEnd(const std::vector<std::string>& argv, const std::vector<std::string>& env, const fs::path& dir,
               milliseconds timeout) {
    Ended e;
    int out = open((dir / "out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    int err = open((dir / "err.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    pid_t pid = Spawn(argv, env, dir, out, err);
    close(out);
    close(err);
    if (pid < 0 || !WaitChild(pid, timeout, e.status)) {
        StopChild(pid);
        e.status = -1;
    }
    e.out = Slurp(dir / "out.txt");
    e.err = Slurp(dir / "err.txt");
    return e;
}

// The dump file must not exist beforehand, or the old one is taken at once; removing it after
// reading frees the name for reuse.
std::string HookDump(const fs::path& commands, const fs::path& file, const std::function<bool()>& running,
                     milliseconds limit, std::string& why) {
    {
        std::ofstream out(commands, std::ios::app);
        out << "dump " << file.string() << '\n';  // one line in a single write
        // Closing flushes the buffer, so the test below also catches a failed write.
        out.close();
        if (!out) {
            why = "cannot write to " + commands.string();
            return {};
        }
    }
    auto deadline = Clock::now() + limit;
    // The file is tested before the process, so a dump already there counts even if the game has
    // ended.
    while (!fs::exists(file)) {
        if (!running()) {
            why = "the game ended before dumping";
            return {};
        }
        if (Clock::now() > deadline) {
            why = "no dump within the limit";
            return {};
        }
        std::this_thread::sleep_for(milliseconds(50));
    }
    std::string state = Slurp(file);
    fs::remove(file);
    return state;
}
