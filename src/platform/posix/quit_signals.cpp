// SIGINT and SIGTERM ask the program to quit, as closing its window does.
#include <csignal>

#include "platform/platform_internal.h"

namespace {

int installs = 0;  // nested: the window program holds them for its whole run
struct sigaction previousInt;
struct sigaction previousTerm;

void OnSignal(int) { NoteQuitSignal(); }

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
