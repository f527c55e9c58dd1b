// The pause menu and the status window, drawn over play.
#pragma once

#include <cstdint>

// One frame of the pause menu (menuState 1). True when EXIT was confirmed: leave play now.
bool UpdatePauseMenu();

// One frame of the status window (menuState 2).
void UpdateStatusWindow();
