// Small helpers of the end-to-end tests. Fresh working directories and runs of the headless
// runner come from the scenario tests' sim_run.h.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "processes.h"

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

struct Ended {
    int status = -1;  // exit status; -1 when it did not end in time (it is stopped then)
    std::string out;  // standard output
    std::string err;  // standard error
};

// Runs argv in `dir` to its end (at most `timeout`) with the environment plus `env`, its
// standard output and error kept (in out.txt and err.txt there).
Ended RunToEnd(const std::vector<std::string>& argv, const std::vector<std::string>& env,
               const std::filesystem::path& dir, milliseconds timeout);

// The game's state, asked through the window's test hook (TESS_TEST_PAD names `commands`, a file
// the game reads lines from): the runner's JSON dump of its next frame, written to `file`. Waits
// while `running()` holds, at most `limit`; empty, with the reason in `why`, when none came.
std::string HookDump(const std::filesystem::path& commands, const std::filesystem::path& file,
                     const std::function<bool()>& running, milliseconds limit, std::string& why);
