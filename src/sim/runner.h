// Drives the unchanged program from a parsed script through the headless backend's hooks.
#pragma once

#include <chrono>
#include <vector>

#include "sim/script.h"

// Installs the script: its keys feed the input frames, its other commands run at the start
// of frame passes. maxFrames >= 0 asks to quit after that many input frames. While the
// platform's drawing is off (--null-draw), the game is told not to work out its pictures
// either, unless skipUnseenDrawing is false (the fuzz harness, which wants that code run).
// atEnd: called at the start of the first frame pass after the last input frame, instead of
// the quit request that ends a script (a resumed session hands over to the player there).
void StartRunner(std::vector<Command> commands, long long maxFrames,
                 bool skipUnseenDrawing = true, void (*atEnd)() = nullptr);

// Takes the script's hooks off: the backend's own input from the next input frame on, and
// pictures wanted again.
void StopRunner();

// Input frames read so far.
long long InputFramesRead();

// Frame passes begun so far, and those of them that drew their picture.
long long PassesRun();
long long PassesDrawn();

// The first pass of play: the input frames read before it and the time it started. frames is
// -1 while play has not started. For --timing, which times play apart from start-up.
struct PlayStart {
    long long frames = -1;
    std::chrono::steady_clock::time_point time;
    double processorSeconds = 0;  // the process's processor time then
};
PlayStart FirstPlayPass();

// The processor time the process has used so far, in seconds.
double ProcessorSeconds();
