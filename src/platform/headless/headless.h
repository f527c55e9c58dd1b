// Controls of the headless backend, for the runner, the tests and the benchmarks.
// The game itself never includes this header.
//
// The headless backend draws into the shared 640 x 480 back buffer in memory, has a virtual
// millisecond clock that advances by 1 on every SysNowMillis call, takes its input
// from a script, and models sound without a device: each sound lasts as long as its data
// says, and looped sounds play until stopped.
//
// SysEnd returns the backend to its starting state (clock at 0, no quit request, no started
// sounds); the hooks of scripted play (platform/scripting.h) and the settings below stay as
// they were set.
#pragma once

#include <cstdint>

#include "platform/platform.h"
#include "platform/scripting.h"

// While on, every drawing operation does nothing (for timing the game's logic alone).
void HeadlessSetNullDraw(bool on);

// Seed not 0: the passes draw their pictures as a window would that shows only some of them,
// about one in three chosen by a pseudo-random sequence from the seed, and every pass whose
// picture scripted play asks for (GfxWantPicture). 0: every pass draws (the default).
void HeadlessSetSkipDrawing(std::uint32_t seed);

// Rows not 0: the pictures the game names ahead (GfxLoadImageAhead) are decoded at the start of
// every frame pass, about this many rows a pass, as a window or page does in its spare time.
// 0: they are not (the default), and each is decoded when it is loaded.
void HeadlessSetDecodeAhead(int rowsPerPass);

// For tests: while set, SysInit fails and returns -1.
void HeadlessSetInitFails(bool fail);

// For tests: the back buffer's pixel at (x, y) as 0xRRGGBB; 0 outside the screen.
std::uint32_t HeadlessPixel(int x, int y);

// The virtual clock's next reading, without advancing it.
std::uint32_t HeadlessClock();
