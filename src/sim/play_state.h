// A state of play, as the play aids keep and put back: the game's state at the boundary between
// two frames of play, and what the platform must hold to show and sound it, which follows from
// it: the layer pictures of its map, the music of its map. A state kept to be loaded again
// (quick save) is the state one frame before, with the input of that frame, so that loading it
// runs that frame again and draws its picture as it was; and the run that leads to it.
//
// Its file, beside the saves (quick1.state ...), in the manner of a run:
//   tessaveril-state 1          the format and its version
//   build 1.0.0                 the build that kept it: another build's is refused
//   rerun 1 00000004            the pad words of the frames run again on loading, in hex
//   state 21760 0a01...         the game's state, its size and bytes in hex
//   run 1234                    the size of the run that follows, in the run's own format
//   tessaveril-run 1 ... end    the run: its starting files and the input up to the state
//   end 8c736521                CRC-32 of every byte before this line
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game_state.h"
#include "sim/run_file.h"

constexpr int kStateFormat = 1;

struct PlayState {
    GameState base{};
    long long input = 0;                // input frames read before base
    std::vector<std::uint32_t> rerun;   // the pad words read from base to the state kept
    GameRun run;                        // the run up to base: its files and input frames
};

// Puts the state of play back in place of the game's, at a frame boundary of play: the frame
// clock's stamp stays the platform's; the layer pictures are those of its map (loaded again only
// where the map differs) and the music its map's.
void PutPlayState(const GameState& state);

std::string WritePlayState(const PlayState& state);

// Reads a state this build can load. False, with why, when it cannot ("it was kept by version
// 0.9.0; this is version 1.0.0", "it is damaged: ..."); state is then left as it was.
bool ReadPlayState(const std::string& bytes, PlayState& state, std::string& why);

// The quick-state file of slot n in the save folder.
std::string QuickStatePath(const std::string& saveDir, int slot);
