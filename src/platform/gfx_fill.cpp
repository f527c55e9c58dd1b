// The drawing state (the blend setting, the font size), colours, clearing and rectangles, drawn
// straight into the back buffer.
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "platform/platform_internal.h"

namespace {

// One pixel of the fill: each of red, green and blue becomes (p * (255 - a) + c * a) / 255,
// red and blue worked on together in one word.
inline std::uint32_t BlendPixel(std::uint32_t p, std::uint32_t keep, std::uint32_t addRB, std::uint32_t addG) {
    std::uint32_t rb = (p & 0xFF00FF) * keep + addRB;
    std::uint32_t g = ((p >> 8) & 0xFF) * keep + addG;
    // (v + 1 + (v >> 8)) >> 8 is v / 255 for every v up to 255 * 255, in each half.
    rb = ((rb + 0x00010001u + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    g = (g + 1 + (g >> 8)) >> 8;
    return 0xFF000000u | rb | g << 8;
}

// A filled rectangle blended into the back buffer. With SSE2, four pixels at a time, each channel in a 16-bit lane:
// the same arithmetic as BlendPixel (the sums stay below 255 * 255, so 16 bits hold them, and
// for those (v * 0x8081) >> 23 is v / 255 too).
void BlendFill(SDL_Rect r, std::uint32_t colour, int alpha) {
    SDL_Rect screen{0, 0, gfx.target->w, gfx.target->h};
    if (!SDL_IntersectRect(&r, &screen, &r)) return;
    const std::uint32_t a = static_cast<std::uint32_t>(alpha);
    const std::uint32_t keep = 255 - a;
    const std::uint32_t addRB = (colour & 0xFF00FF) * a;
    const std::uint32_t addG = ((colour >> 8) & 0xFF) * a;
#ifdef __SSE2__
    // Lanes in memory order of an ARGB8888 pixel: blue, green, red, alpha.
    const auto k = static_cast<short>(keep);
    const auto addB = static_cast<short>((colour & 0xFF) * a);
    const auto addGreen = static_cast<short>(addG);
    const auto addR = static_cast<short>(((colour >> 16) & 0xFF) * a);
    const __m128i keepLanes = _mm_setr_epi16(k, k, k, 0, k, k, k, 0);
    const __m128i addLanes = _mm_setr_epi16(addB, addGreen, addR, 0, addB, addGreen, addR, 0);
    const __m128i divide = _mm_set1_epi16(static_cast<short>(0x8081));
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i zero = _mm_setzero_si128();
#endif
    for (int y = r.y; y < r.y + r.h; ++y) {
        Uint8* row = static_cast<Uint8*>(gfx.target->pixels) + static_cast<std::size_t>(y) * gfx.target->pitch +
                     static_cast<std::size_t>(r.x) * 4;
        int x = 0;
#ifdef __SSE2__
        for (; x + 4 <= r.w; x += 4) {
            __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x * 4));
            __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(p, zero), keepLanes), addLanes);
            __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(p, zero), keepLanes), addLanes);
            lo = _mm_srli_epi16(_mm_mulhi_epu16(lo, divide), 7);
            hi = _mm_srli_epi16(_mm_mulhi_epu16(hi, divide), 7);
            p = _mm_or_si128(_mm_packus_epi16(lo, hi), opaque);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x * 4), p);
        }
#endif
        for (; x < r.w; ++x) {
            std::uint32_t p;
            std::memcpy(&p, row + x * 4, sizeof p);
            p = BlendPixel(p, keep, addRB, addG);
            std::memcpy(row + x * 4, &p, sizeof p);
        }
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
