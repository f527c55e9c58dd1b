// One play frame of the busiest scene: the update and the drawing through the software
// renderer, or the update alone with drawing switched off.
#include <benchmark/benchmark.h>

#include "bench_scene.h"
#include "common/drawing.h"
#include "platform/headless/headless.h"
#include "shell/game_flow.h"

namespace {

constexpr std::uint32_t kAttack = 0x0010;

// The timed frame, on its own so that a profiler can count it alone:
//   valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*TimedFrame*' ...
[[gnu::noinline]] void TimedFrame() { RunOnePlayFrame(); }

void PlayFrame(benchmark::State& state, bool draw) {
    const GameState& scene = BusiestScene();
    // Drawing off, as the runner's --null-draw does it: the platform draws nothing and the game
    // does not work out what it would draw.
    HeadlessSetNullDraw(!draw);
    drawingWanted = draw;
    benchPad = kAttack;
    for (auto _ : state) {
        state.PauseTiming();
        game = scene;
        state.ResumeTiming();
        TimedFrame();
    }
    HeadlessSetNullDraw(false);
    drawingWanted = true;
    state.counters["monsters"] = 22;
}

void BM_PlayFrameBusiest(benchmark::State& state) { PlayFrame(state, true); }
void BM_PlayFrameBusiestNullDraw(benchmark::State& state) { PlayFrame(state, false); }

// Frames one after another from the busiest scene, as play runs them: the monsters close in,
// the numbers rise and fade, the light flies on.
void BM_PlayFramesFromBusiest(benchmark::State& state) {
    const GameState& scene = BusiestScene();
    benchPad = kAttack;
    int frame = 0;
    for (auto _ : state) {
        if (++frame == 100) {
            state.PauseTiming();
            game = scene;
            frame = 0;
            state.ResumeTiming();
        }
        TimedFrame();
    }
}

}  // namespace

BENCHMARK(BM_PlayFrameBusiest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayFrameBusiestNullDraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayFramesFromBusiest)->Unit(benchmark::kMicrosecond);
