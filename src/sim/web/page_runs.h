// The page's session: its journal, a resume, or a run or script played (web/journal.js drives
// them through the functions this file exports).
#pragma once

#include <string>

#include "platform/launch.h"

// Where the page hands the game a journal to resume (web/journal.js writes it there).
constexpr const char* kWebSessionFolder = "/session";
// Where it hands the game a run or a recording to watch (from a link or "Open run").
constexpr const char* kWebWatchedRun = "/session/watched.run";

// Starts the page's session as its arguments ask: --resume (the journal the page put in
// kWebSessionFolder), --replay FILE (a script, or a run on a copy of its own files; at
// kWebWatchedRun, a run or a recording watched to its end), or else a new journal from the
// player's files as they are. False, with why and the status to end
// with, when that cannot be done; nothing has run then.
bool StartPageSession(const LaunchSettings& settings, bool resume, std::string& why, int& status);
