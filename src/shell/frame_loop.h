// The frame clock and the reading of the input words, shared by every loop of the program.
// The pad bits are in common/pad.h.
#pragma once


// Busy-waits until 5 ms have passed since lastTick, then stamps lastTick afresh.
void WaitNextFrame();

// Reads the pad once: padPressedPrev, padPressed (new this frame) and padHeld.
void ReadPadEdges();
