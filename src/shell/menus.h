// The pause menu and the status window, drawn over play.
#pragma once

#include <cstdint>

// One frame of the pause menu (menuState 1). True when EXIT was confirmed: leave play now.
bool UpdatePauseMenu();

// One frame of the status window (menuState 2).
void UpdateStatusWindow();

// Points needed to raise a stat from v by one: v / 20 + 1.
std::int32_t StatCost(std::int32_t v);

// The maxima the status window sets when it closes (wide arithmetic, kept in range).
std::int32_t HpMaxFor(std::int32_t level, std::int32_t defence);
std::int32_t MpMaxFor(std::int32_t level, std::int32_t magic);
