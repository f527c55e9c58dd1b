// The program's quit request: set by closing the window, by SIGINT or SIGTERM, or by the
// headless runner, and never withdrawn while the program runs. In the window the main thread
// sets it and the game thread reads it.
#include <atomic>
#include <csignal>

#include "platform/platform_internal.h"

namespace {

// Lock-free, so that a signal handler may set it.
std::atomic<int> signalled{0};
std::atomic<bool> requested{false};
int installs = 0;  // nested: the window program holds them for its whole run
struct sigaction previousInt;
struct sigaction previousTerm;

void OnSignal(int) { signalled = 1; }

}  // namespace

void InstallQuitSignals() {
    if (installs++ > 0) return;
    struct sigaction sa = {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, &previousInt);
    sigaction(SIGTERM, &sa, &previousTerm);
}

void RestoreQuitSignals() {
    if (installs == 0 || --installs > 0) return;
    sigaction(SIGINT, &previousInt, nullptr);
    sigaction(SIGTERM, &previousTerm, nullptr);
}

void RequestQuit() { requested = true; }

bool QuitRequested() {
    if (signalled) requested = true;
    return requested;
}

void ResetQuitRequest() {
    requested = false;
    signalled = 0;
}
