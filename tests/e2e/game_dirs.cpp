#include "game_dirs.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

std::string Env(const char* name, const char* fallback) {
    const char* v = std::getenv(name);
    return v && *v ? v : fallback;
}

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
