// The drawing state both backends share: the renderer that draws into the back buffer, the
// blend setting, rectangles, colours and clearing.
#include "platform/platform_internal.h"

GfxContext gfx;

void GfxAttach(SDL_Renderer* renderer) {
    gfx.renderer = renderer;
    SDL_RendererInfo info;
    gfx.software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    gfx.blending = false;
    gfx.blendAlpha = 255;
    gfx.fontSize = 16;
}

void GfxDetach() {
    ReleaseAllImages();
    ReleaseFonts();
    gfx.renderer = nullptr;
}

int GfxSetDrawTarget(int target) {
    // The game only ever draws to the back buffer (-2), which every backend keeps as its target.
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
    if (!gfx.renderer || gfx.nullDraw) return 0;
    SDL_SetRenderDrawColor(gfx.renderer, 0, 0, 0, 255);
    SDL_RenderClear(gfx.renderer);
    return 0;
}

int GfxRect(int x1, int y1, int x2, int y2, std::uint32_t colour, int filled) {
    if (!gfx.renderer || gfx.nullDraw) return 0;
    if (x2 <= x1 || y2 <= y1) return 0;  // covers x1 <= x < x2, y1 <= y < y2: nothing here
    int alpha = DrawAlpha();
    if (alpha == 0) return 0;
    SDL_SetRenderDrawBlendMode(gfx.renderer, alpha < 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(gfx.renderer, (colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF,
                           static_cast<Uint8>(alpha));
    // Widths are computed in 64 bits so that rectangles far off screen cannot overflow.
    long long w = static_cast<long long>(x2) - x1;
    long long h = static_cast<long long>(y2) - y1;
    SDL_Rect r{x1, y1, static_cast<int>(w > 0x7FFFFFFF ? 0x7FFFFFFF : w),
               static_cast<int>(h > 0x7FFFFFFF ? 0x7FFFFFFF : h)};
    if (filled) {
        SDL_RenderFillRect(gfx.renderer, &r);
    } else {
        SDL_RenderDrawRect(gfx.renderer, &r);
    }
    return 0;
}
