// Small helpers of the end-to-end tests. Fresh working directories and runs of the headless
// runner come from the scenario tests' sim_run.h.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "x_display.h"

// The environment variable `name`, or `fallback` when it is unset or empty.
std::string Env(const char* name, const char* fallback);

// A file's bytes; empty when it cannot be read.
std::string Slurp(const std::filesystem::path& p);

// What the game needs to run on the display from the fresh folder `dir`: GameEnvironment(x),
// with the player's own folders (settings, screenshots) inside dir.
std::vector<std::string> GameEnvironment(const XDisplay& x, const std::filesystem::path& dir);

// The game's command line on the fresh folder `dir`: its data set and saves there, then `extra`.
std::vector<std::string> GameCommand(const std::filesystem::path& dir, const std::vector<std::string>& extra = {});
