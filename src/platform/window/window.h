// The window program's start. The game itself never includes this header.
#pragma once

#include <string>

// Runs game (the program's own start, which calls SysInit, plays and calls SysEnd) on a thread
// of its own, while the calling thread, the process's main thread, keeps the window: it opens
// and closes it when the game asks, pumps its events and shows the frames the game draws at the
// display's pace. SIGINT and SIGTERM are quit requests from start to end. Returns what game
// returned, or 1 when the window could show no frames (the game is then asked to end at once).
int RunInWindow(int (*game)());

// The end-to-end tests' hook (TESS_TEST_PAD) writes the game's state with this, the runner's
// dump, which lives above the platform: the program's start hands it over before RunInWindow.
void SetTestPadDump(std::string (*dump)());
// Fast forward, for a resumed session's replay: the game's clock runs as fast as the game reads
// it, with no pictures shown and no sound heard (sounds still start and loop, silently). Off
// again, the real clock goes on from where the fast one got to, and the sounds playing then
// are heard at their volumes. Called before the game starts, or on the game's thread.
void WindowFastForward(bool on);
