// The frame clock and the input words shared by every loop of the program.
#pragma once

#include <cstdint>

// Busy-waits until 5 ms have passed since lastTick, then stamps lastTick afresh.
void WaitNextFrame();

// Reads the pad once: padPressedPrev, padPressed (new this frame) and padHeld.
void ReadPadEdges();

// Pad bits the game uses.
constexpr std::uint32_t kPadDown = 0x0001, kPadLeft = 0x0002, kPadRight = 0x0004,
                        kPadUp = 0x0008, kPadBack = 0x0010, kPadConfirm = 0x0020,
                        kPadMagic = 0x0040;
