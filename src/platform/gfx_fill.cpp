// The drawing state (the blend setting, the font size), colours, clearing and rectangles, drawn
// straight into the back buffer.
#include <cstring>

#include "platform/pixel_lanes.h"
#include "platform/platform_internal.h"

namespace {

// A filled rectangle blended into the back buffer: each of red, green and blue becomes
// (p * (255 - a) + c * a) / 255, four pixels at a time.
void BlendFill(SDL_Rect r, std::uint32_t colour, int alpha) {
    SDL_Rect screen{0, 0, gfx.target->w, gfx.target->h};
    if (!SDL_IntersectRect(&r, &screen, &r)) return;
    const lanes::ColourBlend blend(colour, static_cast<std::uint32_t>(alpha));
    for (int y = r.y; y < r.y + r.h; ++y) {
        std::uint32_t* row = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(gfx.target->pixels) +
                                                              static_cast<std::size_t>(y) * gfx.target->pitch) +
                             r.x;
        blend.OverRow(row, r.w);
    }
}

}  // namespace

int GfxSetDrawTarget(int target) {
    // The game only ever draws to the back buffer (-2).
    (void)target;
    return 0;
}

int GfxSetBlend(int mode, int value) {
    if (mode == 0) {
        gfx.blending = false;
        gfx.blendAlpha = 255;
        return 0;
    }
    // Mode 1, and any other mode the kit would know, blend by opacity; fades rely on the clamp.
    gfx.blending = true;
    gfx.blendAlpha = value < 0 ? 0 : value > 255 ? 255 : value;
    return 0;
}

std::uint32_t GfxColor(int r, int g, int b) {
    auto clamp = [](int v) { return static_cast<std::uint32_t>(v < 0 ? 0 : v > 255 ? 255 : v); };
    return clamp(r) << 16 | clamp(g) << 8 | clamp(b);
}

int GfxClear() {
    if (!gfx.target || gfx.nullDraw) return 0;
    SDL_FillRect(gfx.target, nullptr, 0xFF000000u);
    return 0;
}

int GfxRect(int x1, int y1, int x2, int y2, std::uint32_t colour, int filled) {
    if (!gfx.target || gfx.nullDraw) return 0;
    if (x2 <= x1 || y2 <= y1) return 0;  // covers x1 <= x < x2, y1 <= y < y2: nothing here
    int alpha = DrawAlpha();
    if (alpha == 0) return 0;
    // Widths are computed in 64 bits so that rectangles far off screen cannot overflow.
    long long w = static_cast<long long>(x2) - x1;
    long long h = static_cast<long long>(y2) - y1;
    SDL_Rect r{x1, y1, static_cast<int>(w > 0x7FFFFFFF ? 0x7FFFFFFF : w),
               static_cast<int>(h > 0x7FFFFFFF ? 0x7FFFFFFF : h)};
    auto fill = [&](SDL_Rect part) {
        if (alpha < 255) {
            BlendFill(part, colour, alpha);
        } else {
            SDL_FillRect(gfx.target, &part, 0xFF000000u | (colour & 0xFFFFFF));
        }
    };
    if (filled) {
        fill(r);
        return 0;
    }
    // The outline: the top and bottom rows, then the columns between them, each pixel once.
    fill(SDL_Rect{r.x, r.y, r.w, 1});
    if (r.h > 1) fill(SDL_Rect{r.x, r.y + r.h - 1, r.w, 1});
    if (r.h > 2) {
        fill(SDL_Rect{r.x, r.y + 1, 1, r.h - 2});
        if (r.w > 1) fill(SDL_Rect{r.x + r.w - 1, r.y + 1, 1, r.h - 2});
    }
    return 0;
}
