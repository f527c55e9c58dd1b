// Sprite sheets drawn mirrored: a monster turning round for the first time in the run, and
// the loading of a monster's sheet, which makes its tiles ready to draw.
#include <benchmark/benchmark.h>

#include "bench_scene.h"
#include "platform/platform.h"

namespace {

constexpr const char* kSheet = "tessabmp\\polinall.gd1";  // 17 tiles of 128 x 128, as the catalogue loads it

// The platform open with no picture loaded, for as long as it lives.
struct BarePlatform {
    BarePlatform() {
        StopPlatform();
        EnterBenchData();
        SysInit();
    }
    ~BarePlatform() {
        GfxFreeAllImages(0);
        SysEnd();
    }
};

void BM_FirstMirroredDraw(benchmark::State& state) {
    BarePlatform platform;
    ImageHandle tiles[17];
    for (auto _ : state) {
        state.PauseTiming();
        GfxFreeAllImages(0);  // the sheet is decoded afresh, as at start-up
        GfxLoadImageTiles(kSheet, 17, 6, 3, 128, 128, tiles);
        GfxDraw(100, 100, tiles[0], 1);
        state.ResumeTiming();
        GfxDrawMirrored(200, 100, tiles[0], 1);
    }
}

void BM_LoadMonsterSheet(benchmark::State& state) {
    BarePlatform platform;
    ImageHandle tiles[17];
    for (auto _ : state) {
        state.PauseTiming();
        GfxFreeAllImages(0);
        state.ResumeTiming();
        GfxLoadImageTiles(kSheet, 17, 6, 3, 128, 128, tiles);
    }
}

}  // namespace

BENCHMARK(BM_FirstMirroredDraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadMonsterSheet)->Unit(benchmark::kMicrosecond);
