// Ctrl+C, Ctrl+Break and closing the console ask the program to quit, as closing its window
// does.
#include <windows.h>

#include "platform/platform_internal.h"

namespace {

int installs = 0;  // nested: the window program holds them for its whole run

BOOL WINAPI OnConsoleEvent(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && event != CTRL_CLOSE_EVENT) return FALSE;
    NoteQuitSignal();
    return TRUE;
}

}  // namespace

void InstallQuitSignals() {
    if (installs++ == 0) SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

void RestoreQuitSignals() {
    if (installs == 0 || --installs > 0) return;
    SetConsoleCtrlHandler(OnConsoleEvent, FALSE);
}
