#include "bench_scene.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "shell/catalogue.h"
#include "shell/game_flow.h"
#include "world/map_loader.h"

std::uint32_t benchPad = 0;

namespace {

constexpr std::uint32_t kAttack = 0x0010;  // first button
constexpr std::uint32_t kRight = 0x0004;

bool started = false;
bool sceneReady = false;  // the busiest scene was built on the running platform

std::uint32_t BenchInput() { return benchPad; }

}  // namespace

// Each map entered by a warp of the catalogue: map 2 from map 1, map 3 from map 2 and so on;
// map 1 from map 2.
const Arrival kArrivals[5] = {
    {1, 6032, 296}, {2, 1648, 264}, {3, 6032, 232}, {4, 2128, 296}, {5, 5392, 232},
};

void EnterBenchData() {
    static std::filesystem::path work;
    if (work.empty()) {
        // A private working folder, as a player's: the pictures and sounds linked from the data
        // set, the save folder copied, so that nothing the game writes lands in the data set.
        namespace fs = std::filesystem;
        const char* env = std::getenv("TESS_DATA_DIR");
        const fs::path data = fs::absolute(env ? env : TESS_BENCH_DATA);
        work = fs::temp_directory_path() / ("tess-bench-" + std::to_string(getpid()));
        fs::remove_all(work);
        fs::create_directories(work);
        fs::create_directory_symlink(data / "bmp", work / "bmp");
        fs::create_directory_symlink(data / "tessabmp", work / "tessabmp");
        fs::copy(data / "savedata", work / "savedata", fs::copy_options::recursive);
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(work, ignored);
        });
    }
    std::filesystem::current_path(work);
}

void StartPlatform() {
    if (started) return;
    EnterBenchData();
    InSetInputSource(BenchInput);
    if (SysInit() != 0) std::abort();
    LoadImageCatalogue();
    LoadSoundEffects();
    LoadMusic();
    started = true;
}

void StopPlatform() {
    if (!started) return;
    GfxFreeAllImages(0);
    SndFreeAll(0);
    SysEnd();
    started = false;
    sceneReady = false;
}

void ResetBenchGame() {
    // The map's pictures are released first, as the next LoadMap would: a fresh state forgets
    // their handles, and images never released would fill the image table over a long run.
    for (ImageHandle h : game.skyImages) GfxFreeImage(h, 0);
    GfxFreeImage(game.middleImage, 0);
    for (ImageHandle h : game.mapStrips) GfxFreeImage(h, 0);
    sceneReady = false;  // the busiest scene's pictures may have been among them
    game = GameState{};
    ResetNewGame();
    game.difficulty = 2;
    game.heroX = 320;
    game.heroY = 240;
    game.screen = Screen::Play;
}

const GameState& BusiestScene() {
    static GameState scene;
    StartPlatform();
    if (sceneReady) return scene;
    ResetBenchGame();
    // The view over the thickest part of map 3: six monsters and a warp gate on screen.
    game.savedX = 2240;
    game.savedY = 232;
    LoadMap(3);

    // A few frames: she lands, walks and strikes.
    benchPad = kRight | kAttack;
    for (int i = 0; i < 6; ++i) RunOnePlayFrame();

    // The holy light flying off with its cross still standing.
    game.holyActive = 2;
    game.holyTimer = 125;
    game.holyFacing = 0;
    game.holyX = game.heroX + 8;
    game.holyY = game.heroY - 35;
    game.holyShiftX = 0;

    // A number in flight over every monster (hits, criticals and misses, some fading) and a
    // row of numbers over the heroine.
    int n = 0;
    for (auto& kind : game.monsterSlots) {
        for (MonsterSlot& s : kind) {
            if (s.state == MonsterState::Empty) continue;
            for (int e = 0; e < kPopsPerSlot; ++e) {
                s.popValue[e] = (n + e) % 4 == 0 ? 0 : (n + e) % 4 == 1 ? 100000 + 350 : 47 + 13 * e;
                s.popTimer[e] = 10 + 37 * e;
            }
            ++n;
        }
    }
    for (int i = 0; i < 10; ++i) {
        game.heroPopValue[i] = i % 3 == 0 ? 0 : 12 + i;
        game.heroPopTimer[i] = 5 + 19 * i;
    }
    scene = game;
    sceneReady = true;
    return scene;
}
