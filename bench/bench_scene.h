// What the benchmarks share: the data set as working directory, the headless platform with the
// start-up catalogue loaded, and the scenes they time.
#pragma once

#include <cstdint>

#include "game_state.h"

// Makes a private copy of the data set the working directory (made once for the run, removed
// at exit): the data set is TESS_DATA_DIR, else the build's own data folder.
void EnterBenchData();

// Starts the headless platform and loads the start-up catalogue (pictures, effects, music),
// once; later calls do nothing until StopPlatform.
void StartPlatform();

// Releases everything the platform holds and closes it, as the game's shutdown does.
void StopPlatform();

// The pad word the next input frames read (the headless input source of the benchmarks).
extern std::uint32_t benchPad;

// A new game's heroine at NORMAL difficulty, outside any map.
void ResetBenchGame();

// The busiest scene the game ships: map 3 just loaded with its 22 monsters, the heroine
// striking, a damage number in flight over every monster and over her, the holy light flying,
// the entry fade running and the HUD. Returns the state to restore before each timed frame.
const GameState& BusiestScene();

// Arrival points of the warps, one per map: the savedX / savedY a warp into that map sets.
struct Arrival {
    std::int8_t map;
    std::int32_t savedX, savedY;
};
extern const Arrival kArrivals[5];
