// The drawing primitives against the copy floor: each draws over the whole 640 x 480 screen
// (or the title's logo, turned as the title turns it), so that its cost reads against one
// full-screen write of 640 x 480 x 4 bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/platform_internal.h"

namespace {

// A picture of w x h whose pixels are clear, opaque and in between, in runs, as the game's are.
SDL_Surface* TestPicture(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* p = static_cast<std::uint32_t*>(s->pixels);
    std::uint32_t seed = 1;
    for (int i = 0; i < w * h; ++i) {
        seed = seed * 1664525u + 1013904223u;
        std::uint32_t run = (i / 7 + (i / w) / 3) % 5;
        std::uint32_t a = run < 2 ? 255 : run == 2 ? 0 : (seed >> 24);
        p[i] = a << 24 | (seed & 0xFFFFFF);
    }
    return s;
}

struct Screen {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    ~Screen() { SDL_FreeSurface(target); }
};

void BM_CopyFloor(benchmark::State& state) {
    Screen screen;
    std::vector<std::uint32_t> from(kScreenWidth * kScreenHeight, 0xFF336699u);
    for (auto _ : state) {
        std::memcpy(screen.target->pixels, from.data(), from.size() * 4);
        benchmark::ClobberMemory();
    }
}

// GfxRect under blend: argument 0, black, the title's dark overlay and the pause menu's shade;
// 16, the dark blue of the fades.
void BM_BlendedRectangle(benchmark::State& state) {
    Screen screen;
    gfx.target = screen.target;
    gfx.nullDraw = false;
    GfxSetBlend(1, 128);
    for (auto _ : state) {
        GfxRect(0, 0, kScreenWidth, kScreenHeight, GfxColor(0, 0, static_cast<int>(state.range(0))), 1);
        benchmark::ClobberMemory();
    }
    GfxSetBlend(0, 0);
    gfx.target = nullptr;
}

// A whole-screen picture under blend: a gallery picture fading in (argument 0), and the same
// picture keyed, each pixel at its own opacity times the draw's (argument 1).
void BM_BlendedPicture(benchmark::State& state) {
    Screen screen;
    SDL_Surface* picture = TestPicture(kScreenWidth, kScreenHeight);
    SDL_Rect all{0, 0, kScreenWidth, kScreenHeight};
    const bool keyed = state.range(0) != 0;
    for (auto _ : state) {
        BlitNearest(picture, all, screen.target, all, false, false, keyed, 128);
        benchmark::ClobberMemory();
    }
    SDL_FreeSurface(picture);
}

// A whole-screen picture with transparency, stretched (a monster drawn larger than its tile
// goes the same way).
void BM_TransparentScaledPicture(benchmark::State& state) {
    Screen screen;
    SDL_Surface* picture = TestPicture(kScreenWidth / 2, kScreenHeight / 2);
    SDL_Rect src{0, 0, kScreenWidth / 2, kScreenHeight / 2};
    SDL_Rect all{0, 0, kScreenWidth, kScreenHeight};
    for (auto _ : state) {
        BlitNearest(picture, src, screen.target, all, false, false, true, 255);
        benchmark::ClobberMemory();
    }
    SDL_FreeSurface(picture);
}

// A whole-screen picture with transparency at its own size: the run-length coded copy the game
// draws its panels, sprites and glyphs with.
void BM_TransparentCopy(benchmark::State& state) {
    Screen screen;
    SDL_Surface* picture = TestPicture(kScreenWidth, kScreenHeight);
    SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceRLE(picture, 1);
    for (auto _ : state) {
        SDL_Rect to{0, 0, kScreenWidth, kScreenHeight};
        SDL_BlitSurface(picture, nullptr, screen.target, &to);
        benchmark::ClobberMemory();
    }
    SDL_FreeSurface(picture);
}

// The title's logo: 470 x 320, turned and scaled as the title swings it.
void BM_RotatedLogo(benchmark::State& state) {
    Screen screen;
    SDL_Surface* picture = TestPicture(470, 320);
    SDL_Rect src{0, 0, 470, 320};
    for (auto _ : state) {
        BlitRotated(picture, src, screen.target, 315, 188, 1.15, 0.05, false, true, 255);
        benchmark::ClobberMemory();
    }
    SDL_FreeSurface(picture);
}

// The logo as the title has it: ink in an oval band across the middle of its 470 x 320, clear
// around it; argument 1 passes over the clear bands (InkBands), 0 visits every pixel.
void BM_RotatedInkedLogo(benchmark::State& state) {
    Screen screen;
    SDL_Surface* picture = TestPicture(470, 320);
    auto* p = static_cast<std::uint32_t*>(picture->pixels);
    for (int y = 0; y < 320; ++y) {
        for (int x = 0; x < 470; ++x) {
            const double dx = (x - 235) / 225.0, dy = (y - 120) / 105.0;
            if (dx * dx + dy * dy > 1.0) p[y * 470 + x] = 0;
        }
    }
    SDL_Rect src{0, 0, 470, 320};
    const std::vector<InkSpan> ink = InkBands(picture, src);
    for (auto _ : state) {
        BlitRotated(picture, src, screen.target, 315, 188, 1.15, 0.05, false, true, 255,
                    state.range(0) ? &ink : nullptr);
        benchmark::ClobberMemory();
    }
    SDL_FreeSurface(picture);
}

BENCHMARK(BM_CopyFloor);
BENCHMARK(BM_BlendedRectangle)->Arg(0)->Arg(16);
BENCHMARK(BM_BlendedPicture)->Arg(0)->Arg(1);
BENCHMARK(BM_TransparentScaledPicture);
BENCHMARK(BM_TransparentCopy);
BENCHMARK(BM_RotatedLogo);
BENCHMARK(BM_RotatedInkedLogo)->Arg(0)->Arg(1);

}  // namespace
