// What the frame passes cost, by screen, for --timing: the processor time from the end of one
// pass's script commands to the start of the next pass, drawn and undrawn passes apart.
#pragma once

#include <string>

// At the start of every pass, before its commands run: the previous pass ends.
void EndPassCost();
// Once the pass's commands have run: the pass, on the screen the game is on, begins.
void BeginPassCost(bool drawn);

// One line a screen, in the order they were first seen.
std::string PassCostReport();
