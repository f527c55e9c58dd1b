// The program's quit request: set by closing the window, by the system's request to stop (SIGINT
// or SIGTERM; Ctrl+C or closing the console on Windows: quit_signals.cpp of each system), or by
// the headless runner, and never withdrawn while the program runs. In the window the main
// thread sets it and the game thread reads it.
#include <atomic>

#include "platform/platform_internal.h"

namespace {

// Lock-free, so that a signal handler may set it.
std::atomic<int> signalled{0};
std::atomic<bool> requested{false};

}  // namespace

void NoteQuitSignal() { signalled = 1; }

void RequestQuit() { requested = true; }

bool QuitRequested() {
    if (signalled) requested = true;
    return requested;
}

void ResetQuitRequest() {
    requested = false;
    signalled = 0;
}
