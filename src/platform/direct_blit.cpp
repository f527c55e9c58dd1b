// Drawing a picture straight into a surface in memory, scaled by nearest pixel, mirrored or
// upside down, blended by an opacity: what the headless backend's stretched and blended
// draws use instead of the software renderer's generic scaler.
#include "platform/platform_internal.h"

namespace {

// dst * (255 - a) + src * a, divided by 255, for 0 < a < 255, red and blue together.
inline Uint32 Blend(Uint32 dst, Uint32 src, Uint32 a) {
    const Uint32 keep = 255 - a;
    Uint32 rb = (dst & 0xFF00FF) * keep + (src & 0xFF00FF) * a;
    Uint32 g = ((dst >> 8) & 0xFF) * keep + ((src >> 8) & 0xFF) * a;
    // (v + 1 + (v >> 8)) >> 8 is v / 255 for every v up to 255 * 255, in each half.
    rb = ((rb + 0x00010001u + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    g = (g + 1 + (g >> 8)) >> 8;
    return 0xFF000000u | rb | g << 8;
}

}  // namespace

void BlitNearest(SDL_Surface* from, const SDL_Rect& src, SDL_Surface* to, const SDL_Rect& dst, bool flipH,
                 bool flipV, bool keyed, int alpha) {
    if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0 || alpha <= 0) return;
    SDL_Rect area{0, 0, to->w, to->h};
    SDL_Rect shown;
    if (!SDL_IntersectRect(&dst, &area, &shown)) return;

    // Sample at pixel centres, as SDL's own scaler does.
    const long long stepX = (static_cast<long long>(src.w) << 16) / dst.w;
    const long long stepY = (static_cast<long long>(src.h) << 16) / dst.h;
    int columns[kScreenWidth];
    if (shown.w > kScreenWidth) shown.w = kScreenWidth;
    for (int i = 0; i < shown.w; ++i) {
        long long dx = shown.x + i - static_cast<long long>(dst.x);
        int sx = static_cast<int>((dx * stepX + stepX / 2) >> 16);
        if (sx >= src.w) sx = src.w - 1;
        columns[i] = src.x + (flipH ? src.w - 1 - sx : sx);
    }
    const Uint32 opacity = static_cast<Uint32>(alpha > 255 ? 255 : alpha);
    for (int y = shown.y; y < shown.y + shown.h; ++y) {
        long long dy = y - static_cast<long long>(dst.y);
        int sy = static_cast<int>((dy * stepY + stepY / 2) >> 16);
        if (sy >= src.h) sy = src.h - 1;
        sy = src.y + (flipV ? src.h - 1 - sy : sy);
        const Uint32* in = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(from->pixels) +
                                                           static_cast<std::size_t>(sy) * from->pitch);
        Uint32* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(to->pixels) +
                                                static_cast<std::size_t>(y) * to->pitch) + shown.x;
        for (int i = 0; i < shown.w; ++i) {
            Uint32 p = in[columns[i]];
            Uint32 a = keyed ? p >> 24 : 255;
            if (opacity != 255) a = (a * opacity + 127) / 255;
            if (a == 0) continue;
            out[i] = a == 255 ? (p | 0xFF000000u) : Blend(out[i], p, a);
        }
    }
}
