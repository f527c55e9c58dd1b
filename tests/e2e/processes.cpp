/*
 * Starts child processes with fork and exec, waits for them against a deadline and stops them.
 * SpawnLogged and RunTool build on Spawn; the pid it returns has to be reaped through WaitChild or
 * StopChild. RunTool drains the pipe before it waits, since a tool that fills an unread pipe would
 * block and not end.
 */
#include "processes.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

extern char** environ;

namespace {

// The environment with `env` applied: "NAME=value" sets, "NAME=" removes.
std::vector<std::string> MergedEnvironment(const std::vector<std::string>& env) {
    std::vector<std::string> merged;
    auto overridden = [&](const std::string& entry) {
        for (const auto& e : env) {
            // The '=' stays in the name, so "HOME=x" replaces HOME but not HOMEPAGE. Each entry
            // must hold one: without it the name is empty and matches every variable.
            std::string name = e.substr(0, e.find('=') + 1);
            if (entry.compare(0, name.size(), name) == 0) return true;
        }
        return false;
    };
    for (char** e = environ; *e; ++e) {
        if (!overridden(*e)) merged.emplace_back(*e);
    }
    for (const auto& e : env) {
        if (e.back() != '=') merged.push_back(e);
    }
    return merged;
}

// A child ended by SIGKILL (9) gives 137.
int ExitStatus(int raw) { return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw); }

}  // namespace

pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env,
            const std::filesystem::path& dir, int outFd, int errFd, int keepFd) {
    // Everything the child needs is made before fork: it only calls async-signal-safe
    // functions from then on.
    std::vector<std::string> environment = MergedEnvironment(env);
    std::vector<char*> args, envp;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const auto& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    std::string where = dir.string();
    int devNull = open("/dev/null", O_RDWR | O_CLOEXEC);

    pid_t pid = fork();
    // The parent leaves here, and so does a failed fork, with its -1.
    if (pid != 0) {
        close(devNull);
        return pid;
    }
    setpgid(0, 0);  // its own group, so a signal from the terminal does not reach it twice
    if (!where.empty() && chdir(where.c_str()) != 0) _exit(127);
    dup2(devNull, 0);
    dup2(outFd >= 0 ? outFd : devNull, 1);
    dup2(errFd >= 0 ? errFd : devNull, 2);
    // Clears close-on-exec, or keepFd would be closed by the exec below.
    if (keepFd >= 0) fcntl(keepFd, F_SETFD, 0);
    for (int fd = 3; fd < 256; ++fd) {
        if (fd != keepFd) close(fd);
    }
    execvpe(args[0], args.data(), envp.data());
    // Reached when exec fails, which the parent learns only as status 127. _exit skips the exit
    // handlers and stream buffers copied from the parent.
    _exit(127);
}

pid_t SpawnLogged(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                  const std::filesystem::path& dir, const std::filesystem::path& log) {
    int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return -1;
    pid_t pid = Spawn(argv, env, dir, fd, fd);
    close(fd);
    return pid;
}

bool WaitChild(pid_t pid, milliseconds timeout, int& status) {
    auto deadline = Clock::now() + timeout;
    for (;;) {
        int raw = 0;
        // WNOHANG makes a timeout of 0 a single check. Success reaps the child, so a second call
        // for the same pid returns false: callers must remember that it ended.
        pid_t r = waitpid(pid, &raw, WNOHANG);
        if (r == pid) {
            status = ExitStatus(raw);
            return true;
        }
        if (r < 0 && errno != EINTR) return false;
        if (Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(milliseconds(20));
    }
}

void StopChild(pid_t pid) {
    if (pid <= 0) return;
    int status = 0;
    // Reaps a child that has already ended, so it gets no signal.
    if (WaitChild(pid, milliseconds(0), status)) return;
    kill(pid, SIGTERM);
    if (WaitChild(pid, milliseconds(5000), status)) return;
    kill(pid, SIGKILL);
    WaitChild(pid, milliseconds(5000), status);
}

std::size_t ReadBefore(int fd, Clock::time_point deadline, char* buffer, std::size_t size) {
    for (;;) {
        // Computed anew each round, so interrupted calls do not extend the deadline.
        auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return 0;
        pollfd p{fd, POLLIN, 0};
        int ready = poll(&p, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return 0;
        ssize_t n = read(fd, buffer, size);
        if (n < 0 && errno == EINTR) continue;
        return n > 0 ? static_cast<std::size_t>(n) : 0;
    }
}

ToolResult RunTool(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                   milliseconds timeout) {
    ToolResult result;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return result;
    pid_t pid = Spawn(argv, env, {}, fds[1]);
    // While the parent held this write end, the read loop would not see the end of the stream.
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return result;
    }
    auto deadline = Clock::now() + timeout;
    char buffer[65536];
    while (std::size_t n = ReadBefore(fds[0], deadline, buffer, sizeof buffer)) result.out.append(buffer, n);
    close(fds[0]);
    int status = 0;
    auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now());
    // A tool may close its output just before it exits, so it gets at least 100 ms even when the
    // deadline has passed.
    if (WaitChild(pid, std::max(left, milliseconds(100)), status)) {
        result.status = status;
    } else {
        StopChild(pid);
    }
    return result;
}
