// The pad bits the game reads from padHeld and padPressed (the input words the frame loop
// fills once a frame).
#pragma once

#include <cstdint>

constexpr std::uint32_t kPadDown = 0x0001, kPadLeft = 0x0002, kPadRight = 0x0004,
                        kPadUp = 0x0008, kPadBack = 0x0010, kPadConfirm = 0x0020,
                        kPadMagic = 0x0040;
