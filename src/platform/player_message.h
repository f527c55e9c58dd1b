// What the program has to tell the player outside the game: its help, its version, why it
// could not start.
#pragma once

#include <string>

// Writes `text` on standard output, or on standard error for a failure. Where the program has
// neither (a Windows program started from its icon), it is shown in a message box instead
// (player_message.cpp of each system).
void TellPlayer(const std::string& text, bool failure);
