// Controls of the headless backend, for the runner, the tests and the benchmarks.
// The game itself never includes this header.
//
// The headless backend draws with SDL's software renderer into a 640 x 480 surface, has a
// virtual millisecond clock that advances by 1 on every SysNowMillis call, takes its input
// from a script, and models sound without a device: each sound lasts as long as its data
// says, and looped sounds play until stopped.
//
// SysEnd returns the backend to its starting state (clock at 0, no quit request, no started
// sounds); the hooks and the settings below stay as they were set.
#pragma once

#include <cstdint>

#include "platform/platform.h"

// Called at the start of every ProcessMessage, before it answers.
void HeadlessSetFrameHook(void (*hook)());

// Called once per InReadPad: returns the pad word of the next input frame. Bit 0x1000 also
// holds the Escape key for InKeyDown(1) until the next InReadPad. With no source the pad
// word is 0.
void HeadlessSetInputSource(std::uint32_t (*next)());

// ProcessMessage reports a quit request from its next call on.
void HeadlessRequestQuit();

// While on, every drawing operation does nothing (for timing the game's logic alone).
void HeadlessSetNullDraw(bool on);

// On by default: pictures are copied straight into the back buffer where that is faster. Off,
// everything is drawn through the software renderer, as the window backend draws (for tests).
void HeadlessSetDirectDraw(bool on);

// Writes the back buffer, as it is, to a PNG file. False when it cannot be written.
bool HeadlessWriteScreenshot(const char* path);

// Copies the handles started by SndPlay since the previous call, in order, into out (at most
// max of them, the earliest first) and forgets them all. Returns how many were copied.
int HeadlessTakeStartedSounds(SoundHandle* out, int max);

// For tests: while set, SysInit fails and returns -1.
void HeadlessSetInitFails(bool fail);

// For tests: the back buffer's pixel at (x, y) as 0xRRGGBB; 0 outside the screen.
std::uint32_t HeadlessPixel(int x, int y);

// The virtual clock's next reading, without advancing it.
std::uint32_t HeadlessClock();
