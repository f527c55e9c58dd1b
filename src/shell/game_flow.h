// The game flow: title screen, play and the exits between them.
#pragma once

#include <cstdint>

// Runs title and play until the program is to end.
void RunPlayLoop();

// Puts a fresh game into the state: map 1, full points, every stat at 1.
void ResetNewGame();
