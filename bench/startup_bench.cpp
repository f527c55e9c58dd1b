// Start-up: the platform opened and the whole catalogue decoded and made ready to draw and
// play (every picture and sheet, the effects and the music), as the loading screen and
// start-up load it, without the loading screen's fixed animation.
#include <benchmark/benchmark.h>

#include "bench_scene.h"
#include "platform/platform.h"
#include "shell/catalogue.h"

namespace {

void BM_StartupCatalogue(benchmark::State& state) {
    StopPlatform();
    EnterBenchData();
    for (auto _ : state) {
        SysInit();
        LoadImageCatalogue();
        LoadSoundEffects();
        LoadMusic();
        state.PauseTiming();
        GfxFreeAllImages(0);
        SndFreeAll(0);
        SysEnd();
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_StartupCatalogue)->Unit(benchmark::kMillisecond);
