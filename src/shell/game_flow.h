// The game flow: title screen, play and the exits between them.
#pragma once

#include <cstdint>

// Runs title and play until the program is to end.
void RunPlayLoop();

// One pass of the play loop, as RunPlayLoop runs it; false when play is to be left. For the
// benchmarks, which time single frames of a scene they set up.
bool RunOnePlayFrame();

// Puts a fresh game into the state: map 1, full points, every stat at 1.
void ResetNewGame();
