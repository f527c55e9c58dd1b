// The game's one pseudo-random generator. Its state lives in the game state (randState),
// starts at 1 and is never reseeded, so every run draws the same sequence.
#pragma once

// Next draw, 0 to 32767: state = state * 214013 + 2531011 (mod 2^32); (state >> 16) & 0x7FFF.
int Rand();

// The 0-100 roll of every combat check: (frameCount mod 101 + Rand() mod 101) mod 101.
int RollPercent();
