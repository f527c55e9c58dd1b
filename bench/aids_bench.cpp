// The play aids: a rewind step (back one frame and more, the frame shown drawn again), a quick
// load from its file, the memory a minute of rewind takes, and what keeping it costs each frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench_scene.h"
#include "common/pad.h"
#include "shell/game_flow.h"
#include "sim/aids.h"

namespace {

// Varied play: walks both ways, jumps, strikes and spells, a new pattern every 50 frames; she
// never falls (her hit points are kept up), so play never leaves for the defeat scene.
void PlayFrames(int frames) {
    constexpr std::uint32_t kPatterns[] = {kPadRight | kPadBack, kPadLeft | kPadConfirm, kPadRight | kPadConfirm,
                                           kPadMagic,             kPadLeft | kPadBack, 0};
    static long long n = 0;
    for (int i = 0; i < frames; ++i, ++n) {
        benchPad = kPatterns[(n / 50) % 6] ^ ((n % 7 == 0) ? kPadConfirm : 0);
        game.heroHp = game.heroHpMax;
        RunOnePlayFrame();
    }
}

// A minute of play from the busiest scene, kept by the aids.
void MinuteKept() {
    game = BusiestScene();
    StopAids();
    StartAids(false);
    PlayFrames(12001);
}

// Back `frames` input frames, and the frame gone back to drawn again (as every shown frame of
// a rewind is): 1 is a frame pass at 1x, 13 a shown frame at 4x (60 pictures a second).
void BM_RewindStep(benchmark::State& state) {
    const long long frames = state.range(0);
    MinuteKept();
    for (auto _ : state) {
        if (AidsBufferSteps() < static_cast<std::size_t>(frames) + 2) {
            state.PauseTiming();
            PlayFrames(12001);
            state.ResumeTiming();
        }
        AidsRewind(frames);
        RunOnePlayFrame();
    }
    StopAids();
}

// F9: a state read from its file, checked, put back, and its frame run again and drawn.
void BM_QuickLoad(benchmark::State& state) {
    MinuteKept();
    const std::string path = "bench-quick.state";
    std::string why;
    if (!AidsSaveState(path, why)) state.SkipWithError(why.c_str());
    for (auto _ : state) {
        PlayFrames(1);
        if (!AidsLoadState(path, why)) state.SkipWithError(why.c_str());
        RunOnePlayFrame();
    }
    std::remove(path.c_str());
    StopAids();
}

// The memory a minute of varied play takes in the rewind, the states kept, in MB.
void BM_RewindMinuteMemory(benchmark::State& state) {
    for (auto _ : state) MinuteKept();
    state.counters["MB"] = static_cast<double>(AidsBufferBytes()) / (1 << 20);
    state.counters["states"] = static_cast<double>(AidsBufferSteps());
    // An hour does not grow it: the oldest go as new ones come.
    PlayFrames(12000);
    state.counters["MB_after_2_min"] = static_cast<double>(AidsBufferBytes()) / (1 << 20);
    StopAids();
}

// Play frames with the aids keeping every state, against the same frames without them.
void BM_PlayFrames(benchmark::State& state) {
    game = BusiestScene();
    StopAids();
    if (state.range(0)) StartAids(false);
    for (auto _ : state) PlayFrames(1);
    StopAids();
}

}  // namespace

BENCHMARK(BM_RewindStep)->Arg(1)->Arg(13)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QuickLoad)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RewindMinuteMemory)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayFrames)->ArgName("kept")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
