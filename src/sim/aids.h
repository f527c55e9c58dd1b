// The play aids: rewind, quick save and load, fast forward and slow motion, pause and frame
// advance. They drive the program from outside, as the runner does, at the boundary between two
// frames (the start of a frame pass), and never change a rule of the game. Only the frames of
// play are states they go back to or keep: the frame boundaries of the play loop, from the
// moment play was entered from the title; the frames of the defeat scene lie between two of them.
#pragma once

#include <string>

// How often each aid was used in the session; a run that carries any says so.
struct AidsUsed {
    long long rewinds = 0;
    long long loads = 0;
    long long fast = 0;     // fast forward, each time it was held
    long long slow = 0;     // frames run in slow motion ... counted as times it was turned on
    long long pauses = 0;
    bool Any() const { return rewinds || loads || fast || slow || pauses; }
};

// Starts keeping the states of play from the next frame pass on. keys: the player's keys drive
// the aids (the window, the page); a script drives them otherwise (the runner), and so does no
// key while an input source plays a run or a script.
void StartAids(bool keys);
void StopAids();

// Goes back `frames` input frames, at once, to the frame boundary of play that far back (the
// last one before it where that falls inside a defeat scene), or to the oldest kept. Its frame
// is run again from the state before it, with the input it had, so that its picture is drawn:
// the state is that frame's from the next frame pass on. False where there is no play to go
// back through (the title, or play just entered).
bool AidsRewind(long long frames);

// Keeps the state of play now in the file at path, as a quick save does. False, with why.
bool AidsSaveState(const std::string& path, std::string& why);

// Loads the state in the file at path, from the next frame pass on (in the defeat scene, once
// it has been left). False, with why, when it cannot be loaded: nothing is then changed.
bool AidsLoadState(const std::string& path, std::string& why);

// Whether frames of a rewind or a load are still to run before the state asked for is reached.
bool AidsBusy();

const AidsUsed& AidsUsedSoFar();

// For the benchmarks: the memory the states kept take, and how many there are.
std::size_t AidsBufferBytes();
std::size_t AidsBufferSteps();
