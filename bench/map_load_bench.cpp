// A map load as when a warp is taken: the map left behind is in play, the warp sets the
// arrival point, LoadMap replaces pictures, grid, monsters and warps.
#include <benchmark/benchmark.h>

#include "bench_scene.h"
#include "shell/game_flow.h"
#include "world/map_loader.h"

namespace {

// The map each warp into kArrivals[i] leaves.
constexpr std::int8_t kLeaving[5] = {2, 1, 2, 3, 3};

// Not inlined, so that a profiler can count it alone (--toggle-collect='*EnterThroughWarp*').
[[gnu::noinline]] void EnterThroughWarp(int index) {
    const Arrival& a = kArrivals[index];
    game.savedX = a.savedX;
    game.savedY = a.savedY;
    LoadMap(a.map);
}

void LeaveFrom(int index) {
    ResetBenchGame();
    game.savedX = 2000;
    game.savedY = 232;
    LoadMap(kLeaving[index]);
}

// Maps seen before in the run.
void BM_LoadMap(benchmark::State& state) {
    const int index = static_cast<int>(state.range(0)) - 1;
    StartPlatform();
    LeaveFrom(index);
    EnterThroughWarp(index);
    for (auto _ : state) {
        state.PauseTiming();
        LeaveFrom(index);
        state.ResumeTiming();
        EnterThroughWarp(index);
    }
}

// The first visit of a map in the run: the platform starts afresh before each load.
void BM_LoadMapFirstVisit(benchmark::State& state) {
    const int index = static_cast<int>(state.range(0)) - 1;
    for (auto _ : state) {
        state.PauseTiming();
        StopPlatform();
        StartPlatform();
        LeaveFrom(index);
        state.ResumeTiming();
        EnterThroughWarp(index);
    }
}

// The load and the first frame drawn after it, which shows the new pictures first.
void BM_LoadMapAndFirstFrame(benchmark::State& state) {
    const int index = static_cast<int>(state.range(0)) - 1;
    StartPlatform();
    benchPad = 0;
    for (auto _ : state) {
        state.PauseTiming();
        LeaveFrom(index);
        RunOnePlayFrame();
        state.ResumeTiming();
        EnterThroughWarp(index);
        RunOnePlayFrame();
    }
}

}  // namespace

BENCHMARK(BM_LoadMap)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadMapAndFirstFrame)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadMapFirstVisit)->DenseRange(1, 5)->Iterations(3)->Unit(benchmark::kMillisecond);
