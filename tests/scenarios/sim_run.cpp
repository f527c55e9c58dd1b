/*
 * Runs a simulator script through the shell and gathers what it wrote. RunSim puts the script in a
 * working directory, starts the program there, then reads the redirected output back and parses
 * its JSON lines. Directories come from FreshDataDir unless the caller passes one, and a test
 * listener deletes the recorded ones after a pass.
 */
#include "sim_run.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
std::string Env(const char* name, const char* fallback) {
    const char* v = std::getenv(name);
    return v ? v : fallback;
}

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Each quote closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += (c == '\'') ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// The data folders a test made. A test that passes leaves none behind; a failing one keeps
// them, with the script, its output and its pictures, for a look afterwards.
std::vector<fs::path>& MadeDirs() {
    static std::vector<fs::path> dirs;
    return dirs;
}

class RemoveDirsOfPassedTests : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo& info) override {
        if (!info.result()->Failed())
            for (const auto& dir : MadeDirs()) {
                std::error_code ignored;
                // Symlinks are removed without following them, so the linked data set stays.
                fs::remove_all(dir, ignored);
            }
        // Cleared after a failure too, or the next passing test would delete the folders the
        // failed one keeps.
        MadeDirs().clear();
    }
};

const bool removesDirs = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new RemoveDirsOfPassedTests);
    return true;
}();
}  // namespace

fs::path FreshDataDir() {
    static std::atomic<int> counter{0};
    // Absolute, because a relative link target would be resolved from the new folder instead of
    // the current one.
    fs::path data = fs::absolute(Env("TESS_DATA_DIR", TESS_DATA_PATH));
    fs::path dir = fs::temp_directory_path() /
                   ("tess-run-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(dir);
    fs::create_directories(dir);
    MadeDirs().push_back(dir);
    for (const auto& entry : fs::directory_iterator(data)) {
        std::string name = entry.path().filename();
        if (name == "savedata")
            fs::copy(entry.path(), dir / name, fs::copy_options::recursive);
        else if (name[0] != '.')
            fs::create_directory_symlink(entry.path(), dir / name);
    }
    return dir;
}

void UnlinkDataFolder(const fs::path& dir, const std::string& name) {
    fs::path link = dir / name;
    fs::path target = fs::read_symlink(link);
    // This removes just the link, so its target has to be read first.
    fs::remove(link);
    fs::copy(target, link, fs::copy_options::recursive);
}

SimResult RunSim(const std::string& script, const std::vector<std::string>& options, fs::path dir,
                 const std::string& sim) {
    SimResult r;
    if (dir.empty()) dir = FreshDataDir();
    r.dir = dir;
    {
        // The inner scope closes the file, flushing the script before the program reads it.
        std::ofstream s(dir / "script.txt");
        s << script;
    }
    std::string cmd = "cd " + Quote(dir.string()) + " && " + Quote(sim.empty() ? Env("TESS_SIM", TESS_SIM_PATH) : sim);
    for (const auto& o : options) cmd += " " + Quote(o);
    cmd += " script.txt > out.txt 2> err.txt < /dev/null";
    int raw = std::system(cmd.c_str());
    // Death by a signal gives 128 plus its number, so signal 11 gives 139.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    r.out = Slurp(dir / "out.txt");
    r.err = Slurp(dir / "err.txt");
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line[0] == '{') r.dumps.push_back(nlohmann::json::parse(line));
    return r;
}

std::string LevelsTourScript() { return Slurp(fs::path(__FILE__).parent_path() / "levels_tour.sim"); }

// A file that cannot be opened gives an empty vector, which callers can test for.
std::vector<unsigned char> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string StartNewGame(int slot) {
    // Splash, GAME MODE, the slot, NORMAL (the difficulty cursor starts there); each press a
    // new one. The caption then runs until play begins.
    std::string script = "wait title\n1 x\n1 -\n1 x\n1 -\n";
    // Slot 0 adds no press; slot 2 moves the cursor down twice.
    for (int i = 0; i < slot; ++i) script += "1 down\n1 -\n";
    return script + "1 x\n1 -\n1 x\nwait play\n";
}
