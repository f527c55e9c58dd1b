// What the pieces of the web backend share among themselves.
//
// The game runs on the page's one thread. Its loops never return to the browser on their own,
// so the start of a frame pass (ProcessMessage) gives the page its turn: once the game frames
// due by the page's clock have run, the last finished picture goes to the canvas and the game
// sleeps until the next animation frame (pacing.cpp), resumed where it left off.
#pragma once

#include <cstdint>

// ---- The page's clock: pacing.cpp ----

// At the start of every frame pass: sleeps until this pass is due, showing the last picture
// first when the game has to wait.
void BeginFramePass();
// Whether the pass in progress is the last one before the game sleeps: its picture is the one
// the page will show.
bool LastPassBeforeSleep();
// Game frames run since the page was opened.
double FramesRun();
// Frames given up since the page opened: the page fell more than its limit behind its clock.
double FramesDropped();
// The game's millisecond clock: 5 ms a frame pass.
std::uint32_t GameClockMillis();
// Game frames per 5 ms of the page's clock (1 the game's speed, 0 stands still).
void SetPageSpeed(double framesPerFrame);
// Frames back to back, the page given its turn every few milliseconds.
void SetPageFastForward(bool on);

// ---- The canvas: display.cpp ----

// Turns a finished 640 x 480 ARGB picture into the canvas's byte order, to be shown when the
// game next sleeps.
void KeepPicture(const std::uint32_t* pixels);
// Puts the kept picture on the canvas, if there is a new one.
void ShowKeptPicture();

// ---- Input: input.cpp ----

void StartInput();
// Reads the game controllers (once an animation frame).
void SampleControllers();

// ---- The page's side: functions of web/library_web.js ----

extern "C" {
// Sleeps until the browser's next animation frame.
void web_wait_frame();
// Puts 640 x 480 RGBA bytes on the canvas.
void web_show(const std::uint8_t* rgba);
// Keeps the canvas's own pixels under a shot's name, for whoever drives the page.
void web_capture(const char* name);
void web_set_title(const char* title);
// The game has ended (window.tessaveril.done), with a message to show when not empty.
void web_finished(int status, const char* message);
}
