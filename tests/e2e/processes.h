// Child processes for the end-to-end tests: the X server, the game and the X tools.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Starts argv[0] (looked up in PATH) in `dir` (the current directory when empty) with the
// environment plus `env` ("NAME=value"; an empty value removes the name). Its standard output
// goes to `outFd` and its standard error to `errFd` (-1: /dev/null); `keepFd` stays open in
// the child. Returns the process id, or -1 when it cannot be started.
pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env,
            const std::filesystem::path& dir = {}, int outFd = -1, int errFd = -1, int keepFd = -1);

// Spawn with both standard output and standard error written to the file `log` (made anew).
pid_t SpawnLogged(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                  const std::filesystem::path& dir, const std::filesystem::path& log);

// Waits up to `timeout` for the child to end. True when it has ended; `status` is then its
// exit status, or 128 + the signal that ended it.
bool WaitChild(pid_t pid, milliseconds timeout, int& status);

// Ends a child that may still run: SIGTERM, then SIGKILL after a grace period.
void StopChild(pid_t pid);

// One read from `fd` of what arrives before `deadline` (interrupted waits and reads are
// retried). Returns the bytes read; 0 at the end of the stream, at the deadline or on an error.
std::size_t ReadBefore(int fd, Clock::time_point deadline, char* buffer, std::size_t size);

struct ToolResult {
    int status = -1;   // exit status; -1 when the tool did not end in time
    std::string out;   // standard output
};

// Runs a tool to its end (at most `timeout`) with the environment plus `env`, collecting its
// standard output.
ToolResult RunTool(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                   milliseconds timeout = milliseconds(30000));
