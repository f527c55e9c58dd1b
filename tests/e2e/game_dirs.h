// Small helpers of the end-to-end tests. Fresh working directories and runs of the headless
// runner come from the scenario tests' sim_run.h.
#pragma once

#include <filesystem>
#include <string>

// The environment variable `name`, or `fallback` when it is unset or empty.
std::string Env(const char* name, const char* fallback);

// A file's bytes; empty when it cannot be read.
std::string Slurp(const std::filesystem::path& p);
