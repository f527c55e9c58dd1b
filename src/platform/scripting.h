// Scripted play: what a script of inputs needs of the platform to drive the unchanged program,
// in either backend (tessaveril-sim on the headless one, tessaveril --replay in the window).
// The game itself never includes this header.
#pragma once

#include <cstdint>

#include "platform/platform.h"

// Called at the start of every ProcessMessage, before it answers.
void SysSetFrameHook(void (*hook)());

// Called once per InReadPad: returns the pad word of the next input frame, which then stands
// for the keyboard and controller. Bit 0x1000 also holds the Escape key for InKeyDown(1) until
// the next InReadPad. Null: the backend's own input.
void InSetInputSource(std::uint32_t (*next)());

// Called once per InReadPad with what the game reads then: the pad word, whose bit 0x1000 is
// whether InKeyDown(1) holds the Escape key until the next InReadPad. Null: nobody listens.
void InSetInputObserver(void (*observe)(std::uint32_t keys));

// A second listener of the same calls, for the session's journal, beside a recording.
void InSetJournalObserver(void (*observe)(std::uint32_t keys));

// ProcessMessage reports a quit request from its next call on.
void SysRequestQuit();

// Whether drawing is switched off for the whole run (the headless runner's --null-draw).
bool GfxDrawsNothing();

// Whether the pass now running draws its picture: the backends leave undrawn the pictures they
// will not show (a window shows one pass in three or four, the page one per animation frame).
// While it does not, the game need not work out what it would draw.
bool GfxPassDrawn();

// For the frame hook: the picture of the pass now starting is wanted (a shot follows it), so it
// is drawn even where nobody would see it. Holds until the next pass starts.
void GfxWantPicture();

// Writes the back buffer, as it is (640 x 480, before any scaling), to a PNG file. False when it
// cannot be written.
bool GfxWriteScreenshot(const char* path);

// Copies the handles started by SndPlay since the previous call, in order, into out (at most
// max of them, the earliest first) and forgets them all. Returns how many were copied.
int SndTakeStartedSounds(SoundHandle* out, int max);
