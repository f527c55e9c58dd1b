// Runs the real program, tessaveril-sim, on a script in a fresh copy of the data set.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

struct SimResult {
    int status = -1;                     // the runner's exit status
    std::string out;                     // standard output
    std::string err;                     // standard error
    std::vector<nlohmann::json> dumps;   // every `dump` line, in order
    std::filesystem::path dir;           // the working directory it ran in (kept)
};

// A fresh working directory holding the data set: the picture and sound folders are linked,
// the save folder is copied, so a run may write saves freely.
std::filesystem::path FreshDataDir();

// Replaces the linked folder `name` ("bmp" or "tessabmp") of `dir` by a real copy, so that a
// test may change or remove files inside it.
void UnlinkDataFolder(const std::filesystem::path& dir, const std::string& name);

// Runs the script in `dir` (a FreshDataDir() when empty) with extra runner options, on the
// runner `sim` (when empty: $TESS_SIM, else the one built beside the tests).
SimResult RunSim(const std::string& script, const std::vector<std::string>& options = {},
                 std::filesystem::path dir = {}, const std::string& sim = {});

// Script lines that go from program start through the title screen into a new game in save
// slot `slot` (0-3, an empty slot) at NORMAL difficulty, ending at the first play pass.
std::string StartNewGame(int slot = 0);

// The level tour (levels_tour.sim beside the tests): from the first play pass of a new game
// through every map, a dump and a shot on each.
std::string LevelsTourScript();

// Reads a whole file as bytes.
std::vector<unsigned char> ReadBytes(const std::filesystem::path& path);
